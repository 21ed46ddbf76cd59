#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;

// The address that the declaration-pages window opened last.
inline QString URLCanal;

// The declaration-pages window (frmCanalEmpresa): five links, each opening
// the portal's declaration page of one kind in the browser after an Internet
// check. The pointer over a link frames it; over the background, no frame.
class DeclarationPagesWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeclarationPagesWindow(QWidget* parent = nullptr);

    static constexpr int kOptions = 5;
    // The declaration page of an option (0 to 4): the portal host from the
    // settings, the fixed path and the query value moda = index + 1.
    static QString direccionOpcion(int index);

    void lblOpciones_Click(int index);
    void lblOpciones_MouseMove(int index);
    void Form_MouseMove();
    // Whether the frame around an option shows.
    bool marcoVisible(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QList<QLabel*> m_labels;
    QList<QFrame*> m_frames;
};
