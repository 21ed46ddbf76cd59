#pragma once

#include <QObject>

class QDialog;
class QString;

// Sizes a message or input box as it is first shown: at least as wide as
// the window manager needs to show its title whole in the frame and, for a
// box the user has no reason to resize, of a fixed size, so that the frame
// has no resize handle along its bottom edge.
class DialogFit : public QObject {
    Q_OBJECT
public:
    enum class Size { Free, Fixed };
    static void apply(QDialog* box, Size size);

    // The width of a window whose frame shows `title` whole: the title in the
    // bold face of the title bar's font, with room for the frame's icon and
    // its buttons either side.
    static int titleWidth(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogFit(QDialog* box, Size size);

    Size m_size;
};
