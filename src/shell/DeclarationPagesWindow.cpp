/*
 * A fixed dialog made of a picture label and five framed option labels, with the dialog filtering
 * the events of the picture and of each label. Pointer movement over a label sets its frame's line
 * width to 1 and every other frame to 0. Movement over the picture or the dialog background sets
 * all frames to 0. A left-button release on a label first checks for an Internet connection, then
 * stores that option's address in URLCanal and opens it with AbrirDocumento. m_labels and m_frames
 * are filled in the same loop, so one index names the same option in both.
 */
#include "shell/DeclarationPagesWindow.h"

#include "common/FixedDialog.h"
#include "common/Internet.h"
#include "common/Messages.h"
#include "common/Programs.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Captions in option order. Option i is sent as moda=i+1, so the order must match the portal's
// numbering.
const char* const kCaptions[DeclarationPagesWindow::kOptions] = {
    "Posada en Servei", "Ampliació", "Modificació", "Canvi de Titular", "Baixa"};

// Appended after the host from HostPortalDeclaraciones. The query value is left open for the
// option number.
const QString kPagePath = QStringLiteral(
    "/ca/integraciodepartamentaltramit/tramit/PerTemes/"
    "Presentacio-de-la-declaracio-responsable-per-a-installacions-de-gasos-combustibles-"
    "posada-en-servei-modificacions-i-baixa?moda=");

// Styles the label as a link. Mouse tracking makes MouseMove reach the filter without a button
// held.
QLabel* optionLabel(int index) {
    QLabel* label = tahomaLabel(QString::fromUtf8(kCaptions[index]), 14.25, true);
    label->setObjectName(QStringLiteral("lblOpciones_%1").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setMouseTracking(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

DeclarationPagesWindow::DeclarationPagesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCanalEmpresa"));
    setWindowTitle(QStringLiteral("Presentació Declaració Responsable"));
    // Tracking on the dialog lets mouseMoveEvent clear the frames when the pointer crosses the
    // background with no button pressed.
    setMouseTracking(true);

    auto* picture = new QLabel(QStringLiteral("Canal Empresa"));
    picture->setObjectName(QStringLiteral("Imagen"));
    picture->setToolTip(QStringLiteral("Canal Empresa"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(262, 114);
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setMouseTracking(true);
    // The filter sends movement over the picture to eventFilter's non-label branch, which clears
    // every frame.
    picture->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    for (int i = 0; i < kOptions; ++i) {
        // The frame around each link, shown while the pointer is over it.
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        frame->setFrameShape(QFrame::Box);
        frame->setMinimumSize(262, 41);
        auto* inFrame = new QVBoxLayout(frame);
        QLabel* label = optionLabel(i);
        label->installEventFilter(this);
        inFrame->addWidget(label);
        // A Box shape with line width 0 draws nothing; hovering turns the box on by setting the
        // width to 1.
        frame->setFrameShadow(QFrame::Plain);
        frame->setLineWidth(0);
        layout->addWidget(frame);
        // Appended together so that index i in m_labels and m_frames is option i.
        m_labels << label;
        m_frames << frame;
    }
    makeFixedDialog(this);
}

QString DeclarationPagesWindow::direccionOpcion(int index) {
    return QStringLiteral("https://") + HostPortalDeclaraciones() + kPagePath +
           QString::number(index + 1);
}

// URLCanal changes only when the connection check passes, so a failed click keeps the last address
// opened.
void DeclarationPagesWindow::lblOpciones_Click(int index) {
    if (!HayConexionInternet()) {
        MsgBox(QStringLiteral("Atenció, no hi ha connexió a Internet ..."), MsgStyle::vbCritical,
               QStringLiteral("Info"));
        return;
    }
    URLCanal = direccionOpcion(index);
    AbrirDocumento(URLCanal);
}

// For index 1 this leaves width 1 on frame 1 and width 0 on frames 0, 2, 3 and 4. An index outside
// 0 to 4 clears them all.
void DeclarationPagesWindow::lblOpciones_MouseMove(int index) {
    for (int i = 0; i < m_frames.size(); ++i)
        m_frames[i]->setLineWidth(i == index ? 1 : 0);
}

void DeclarationPagesWindow::Form_MouseMove() {
    for (QFrame* frame : std::as_const(m_frames))
        frame->setLineWidth(0);
}

// QList::value returns nullptr for an index outside the list, so such an index gives false instead
// of reading past the end.
bool DeclarationPagesWindow::marcoVisible(int index) const {
    return m_frames.value(index) && m_frames.value(index)->lineWidth() > 0;
}

bool DeclarationPagesWindow::eventFilter(QObject* watched, QEvent* event) {
    // qobject_cast gives nullptr for anything that is not a QLabel, and nullptr is never in
    // m_labels. The picture is a QLabel that is not in the list, so it also gets -1.
    const int index = m_labels.indexOf(qobject_cast<QLabel*>(watched));
    if (index < 0) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            Form_MouseMove();
        return QDialog::eventFilter(watched, event);
    }
    // Enter is handled as well as MouseMove, so the frame appears as soon as the pointer crosses
    // into the label.
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        lblOpciones_MouseMove(index);
        break;
    case QEvent::MouseButtonRelease:
        // Only a left-button release opens a page. Presses and other buttons do nothing.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            lblOpciones_Click(index);
        break;
    default:
        break;
    }
    // Events are never consumed, so the labels and the dialog still get their normal handling.
    return QDialog::eventFilter(watched, event);
}

void DeclarationPagesWindow::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}
