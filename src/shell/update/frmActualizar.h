#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class cFTP;

// The update window: "Iniciar" downloads, checks and installs the update,
// showing the client's status texts and the transfer's progress. Until the
// install begins the user may stop the update (Escape or the close box, and
// a question); from then on the window does not close until it ends.
class frmActualizar : public QDialog {
    Q_OBJECT
public:
    // hayConexion tests the Internet connection; terminar ends the program
    // after a successful update (by default it quits the application).
    explicit frmActualizar(std::function<bool()> hayConexion, QWidget* parent = nullptr);
    ~frmActualizar() override;

    void setTerminar(std::function<void()> terminar) { m_terminar = std::move(terminar); }
    // The folder the update installs into: by default the installation's,
    // where the running program and the files that come with it are read.
    void setInstallacio(const QString& carpeta) { m_installacio = carpeta; }

    // " 1.000 Bytes / 2.000 Bytes ": the transfer's progress as the status line
    // shows it, thousands grouped with the period.
    static QString textoProgreso(qint64 actual, qint64 total);

public slots:
    void cmdIniciar_Click();
    // The FTP client's two signals: the transfer's progress and its status
    // texts, shown in the status line and the progress bar.
    void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);
    void mFTP_EstatFTP(const QString& text);

protected:
    void reject() override;

private:
    // Where "Iniciar" is: the window closes, asks before stopping, or keeps open.
    enum class Fase { Espera, Descarrega, Installacio };

    void acabarAmbError(const QString& motiu, bool reintentable);
    void acabarBe(const QStringList& instalats);
    void acabarAturada();

    std::function<bool()> m_hayConexion;
    std::function<void()> m_terminar;
    QString m_installacio;
    std::unique_ptr<cFTP> mFTP;
    QLabel* Label1;
    QPushButton* cmdIniciar;
    QLineEdit* txtPanel;
    QProgressBar* pb;
    Fase m_fase = Fase::Espera;
    bool m_preguntant = false;
};
