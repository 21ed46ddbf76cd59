/*
 * Form for the installation sketch. It holds the kind of installation, the holder picked from the
 * customer list with an address that can be edited, a description, and an optional picture file.
 * Controls are bound to RegCroquis, RegProyecto and RutaImatgeCroquis; checks run before save.
 * Picking a customer copies the customer's data into RegProyecto and the address boxes. Loading a
 * stored sketch selects its holder with signals blocked, so the address stored with the sketch is
 * shown instead of the customer's current one.
 */
#include "certificates/croquis/frmCroquisInstalacion.h"

#include "certificates/croquis/RegCroquis.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/TypingLimit.h"
#include "common/Combos.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/TextBoxes.h"
#include "database/Db.h"
#include "masterdata/ComboFillers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace FormControls;

namespace {

// The column width of the picture path. It limits typing in the path box and is checked again
// before saving.
constexpr int kMaxRuta = 100;
// The longest description the sheet's box prints whole, in lines broken
// between words, at the smallest size its text takes.
constexpr int kMaxDescripcio = 500;

// The longest town names the program knows, in capitals as they are mostly
// typed, to measure the town box by. Only a width depends on them: a read
// that fails leaves the width of the box's limit of 25 letters.
QStringList longestTowns() {
    // Only the 20 longest names are needed; lengths are measured after trimming, as the names are
    // then shown.
    const Db::Rows rows = Db::query(QStringLiteral(
        "SELECT Nombre FROM Poblaciones ORDER BY length(trim(Nombre)) DESC LIMIT 20"));
    QStringList towns = {QString(25, QLatin1Char('N'))};
    for (int i = 0; i < rows.count(); ++i)
        towns << rows.value(i, QStringLiteral("Nombre")).toString().trimmed().toUpper();
    return towns;
}

} // namespace

const QString frmCroquisInstalacion::kCaption = QStringLiteral("Imprès Croquis de la instal·lació");

// Builds the open-dialog filter from the formats Qt can read at run time. Named formats come
// first, in the order listed, and keep only the extensions Qt reports. Each extension is removed
// from the readable list as it is used, so what remains is the formats without a name here,
// sorted. For example, with png, jpg, jpeg and ico readable, the result begins "Totes les imatges
// (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.ico *.ICO)", then PNG, JPEG and "Imatges ICO", and ends
// with all files. Entries are joined by ";;", Qt's filter separator.
QString frmCroquisInstalacion::filtroImatges() {
    // Every format the sheet reads its picture in, PNG first; a format
    // without a name of its own here is named by its extension.
    struct Format {
        QStringList extensions;
        QString name;
    };
    const QList<Format> named = {
        {{QStringLiteral("png")}, QStringLiteral("Imatges PNG")},
        {{QStringLiteral("jpg"), QStringLiteral("jpeg")}, QStringLiteral("Imatges JPEG")},
        {{QStringLiteral("bmp")}, QStringLiteral("Imatges de mapa de bits")},
        {{QStringLiteral("gif")}, QStringLiteral("Imatges GIF")},
        {{QStringLiteral("tif"), QStringLiteral("tiff")}, QStringLiteral("Imatges TIFF")},
        {{QStringLiteral("webp")}, QStringLiteral("Imatges WebP")},
        {{QStringLiteral("svg"), QStringLiteral("svgz")}, QStringLiteral("Dibuixos SVG")},
    };
    QStringList readable;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        readable << QString::fromLatin1(format).toLower();
    QList<Format> formats;
    for (const Format& format : named) {
        QStringList extensions;
        for (const QString& extension : format.extensions)
            if (readable.removeAll(extension) > 0)
                extensions << extension;
        // A named format whose extensions Qt cannot read is left out.
        if (!extensions.isEmpty())
            formats.append({extensions, format.name});
    }
    readable.sort();
    for (const QString& extension : std::as_const(readable))
        formats.append({{extension}, QStringLiteral("Imatges ") + extension.toUpper()});

    // Both cases of every pattern: the file system tells them apart.
    const auto patterns = [](const QStringList& extensions) {
        QStringList list;
        for (const QString& extension : extensions)
            list << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
        return list.join(QLatin1Char(' '));
    };
    QStringList all;
    QStringList entries;
    for (const Format& format : std::as_const(formats)) {
        all << format.extensions;
        entries << QStringLiteral("%1 (%2)").arg(format.name, patterns(format.extensions));
    }
    entries.prepend(QStringLiteral("Totes les imatges (%1)").arg(patterns(all)));
    entries << QStringLiteral("Tots els fitxers (*)");
    return entries.join(QStringLiteral(";;"));
}

// Saving does not ask first, reports success with the given message and stores the company
// snapshot with the sketch.
frmCroquisInstalacion::frmCroquisInstalacion()
    : DataForm(TipoCroquis, QStringLiteral("frmCroquisInstalacion"), kCaption,
               {.askSave = false,
                .savedMessage = QStringLiteral("Croquis guardat correctament"),
                .companySnapshot = true,
                .closeQuestion = QStringLiteral("Està segur que vol tancar l'Imprès de Croquis "
                                                "actual, sense guardar les dades?")}),
      m_tipo(new OptionGroup(
          this, {{QStringLiteral("optEscomesa"), QStringLiteral("Escomesa interior")},
                 {QStringLiteral("optComuna"), QStringLiteral("Instal·lació Comuna")},
                 {QStringLiteral("optIndividual"), QStringLiteral("Instal·lació individual")}})),
      m_cboTitular(editableList(this, QStringLiteral("cboTitular"))),
      m_cboIdTitular(list(this, QStringLiteral("cboIdTitular"))),
      m_txtDireccion(lineEdit(this, QStringLiteral("txtDireccion"), 50)),
      m_txtNumero(lineEdit(this, QStringLiteral("txtNumero"), 5, Qt::AlignCenter)),
      m_txtPiso(lineEdit(this, QStringLiteral("txtPiso"), 5, Qt::AlignCenter)),
      m_txtPuerta(lineEdit(this, QStringLiteral("txtPuerta"), 5, Qt::AlignCenter)),
      m_txtCp(lineEdit(this, QStringLiteral("txtCp"), 5, Qt::AlignCenter)),
      m_txtPoblacion(lineEdit(this, QStringLiteral("txtPoblacion"), 25)),
      m_txtDesc(memo(this, QStringLiteral("txtDesc"), kMaxDescripcio)),
      m_txtImatge(lineEdit(this, QStringLiteral("txtImatge"), kMaxRuta)),
      m_cmdImatge(button(this, QStringLiteral("cmdImatge"), QStringLiteral("..."))),
      m_cmdTreuImatge(
          button(this, QStringLiteral("cmdTreuImatge"), QStringLiteral("Treure Croquis"))) {
    // A stored sketch is opened by its number in the sketch list.
    if (Accion == AccionModificar)
        NumProyecto = IdCroquis;
    // The header labels take the object names of the sketch form.
    numberLabel()->setObjectName(QStringLiteral("txtNumCroquis"));
    dateBox()->setObjectName(QStringLiteral("txtFecha"));
    // The date is free text, as long as its column.
    dateBox()->setValidator(new TypingLimit(50, dateBox()));
    // The path box cannot be typed in; only the "..." and remove buttons change it.
    m_txtImatge->setEnabled(false);
    // A hidden list of customer ids kept index for index with the name list, to turn a chosen name
    // into its id.
    m_cboIdTitular->setVisible(false);

    auto* page = new QVBoxLayout(this);
    // The window takes its layout's size and cannot be resized.
    page->setSizeConstraint(QLayout::SetFixedSize);
    buildHeader(page);
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* inside = new QVBoxLayout(frame2);
    buildKind(inside);
    buildHolder(inside);
    inside->addWidget(label(frame2, QStringLiteral("Descripció i traçat"), true));
    m_txtDesc->setFixedHeight(110);
    inside->addWidget(m_txtDesc);
    buildPicture(inside);
    page->addWidget(frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(acceptButton());
    buttons->addWidget(cancelButton());
    page->addLayout(buttons);
    // Bindings and checks must exist before load() fills the controls.
    bindControls();

    connect(m_cboTitular, &QComboBox::currentIndexChanged, this,
            &frmCroquisInstalacion::cboTitular_Click);
    // A customer's name typed whole chooses that customer as the box is left,
    // so the address shows before the user goes on to it.
    connect(m_cboTitular->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // An exact match is chosen only when it differs from the item already selected, so leaving
        // the box unchanged does not choose the customer again and overwrite the edited address.
        const int found = m_cboTitular->findText(m_cboTitular->currentText(), Qt::MatchExactly);
        if (found >= 0 &&
            m_cboTitular->itemText(m_cboTitular->currentIndex()) != m_cboTitular->currentText())
            m_cboTitular->setCurrentIndex(found);
    });
    connect(m_cmdImatge, &QPushButton::clicked, this, &frmCroquisInstalacion::cmdImatge_Click);
    connect(m_cmdTreuImatge, &QPushButton::clicked, this,
            &frmCroquisInstalacion::cmdTreuImatge_Click);
    // Last step, once controls, bindings and signals are all in place.
    load();
}

void frmCroquisInstalacion::buildHeader(QVBoxLayout* page) {
    auto* header = new QHBoxLayout;
    header->addWidget(label(this, QStringLiteral("Núm. Croquis:"), true));
    header->addWidget(numberLabel());
    numberLabel()->setMinimumWidth(60);
    header->addStretch();
    header->addWidget(label(this, QStringLiteral("Data:"), true));
    header->addWidget(dateBox());
    dateBox()->setFixedWidth(110);
    page->addLayout(header);
}

void frmCroquisInstalacion::buildKind(QVBoxLayout* frame) {
    auto* kind = new QGroupBox(QStringLiteral("Tipus de Certificat"), this);
    kind->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(kind);
    row->addWidget(m_tipo);
    row->addStretch();
    frame->addWidget(kind);
}

void frmCroquisInstalacion::buildHolder(QVBoxLayout* frame) {
    frame->addWidget(label(this, QStringLiteral("Titular"), true, QStringLiteral("lbTitular")));
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, QStringLiteral("Nom:")), 0, 0);
    grid->addWidget(m_cboTitular, 0, 1, 1, 7);
    grid->addWidget(m_cboIdTitular, 0, 8);
    grid->addWidget(label(this, QStringLiteral("Adreça:")), 1, 0);
    grid->addWidget(m_txtDireccion, 1, 1, 1, 7);
    const QList<QPair<QString, QLineEdit*>> small = {{QStringLiteral("Núm.:"), m_txtNumero},
                                                     {QStringLiteral("Pis:"), m_txtPiso},
                                                     {QStringLiteral("Porta:"), m_txtPuerta},
                                                     {QStringLiteral("C.Postal:"), m_txtCp}};
    auto* numbers = new QHBoxLayout;
    grid->addWidget(label(this, small.first().first), 2, 0);
    // "Núm.:" goes in the grid's label column; the other captions sit inline before their boxes on
    // the same row.
    for (const auto& [caption, box] : small) {
        if (box != small.first().second)
            numbers->addWidget(label(this, caption));
        numbers->addWidget(box);
        box->setFixedWidth(60);
    }
    numbers->addStretch();
    grid->addLayout(numbers, 2, 1, 1, 7);
    grid->addWidget(label(this, QStringLiteral("Població:")), 3, 0);
    grid->addWidget(m_txtPoblacion, 3, 1, 1, 5);
    // Wide enough for any town the program knows, shown whole.
    int townWidth = 0;
    // The widest of the measured names sets the minimum. The 25-letter entry always measured sets
    // the floor.
    for (const QString& town : longestTowns())
        townWidth = std::max(townWidth, TextBoxes::widthFor(m_txtPoblacion, town));
    m_txtPoblacion->setMinimumWidth(townWidth);
    grid->setColumnStretch(7, 1);
    m_cboTitular->setMinimumWidth(420);
    frame->addLayout(grid);
}

void frmCroquisInstalacion::buildPicture(QVBoxLayout* frame) {
    frame->addWidget(label(this, QStringLiteral("Croquis"), true));
    auto* row = new QHBoxLayout;
    row->addWidget(m_txtImatge, 1);
    row->addWidget(m_cmdImatge);
    row->addWidget(m_cmdTreuImatge);
    frame->addLayout(row);
    auto* hint = label(this,
                       QStringLiteral("(Seleccioneu el croquis si voleu que surti imprès en el "
                                      "requadre, sinó deixeu-ho en blanc)"),
                       false, QStringLiteral("Label9"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    frame->addWidget(hint);
}

void frmCroquisInstalacion::bindControls() {
    auto& r = RegProyecto;
    // Binds the controls to the record. The kind options map to the three TipoXxx members, which
    // hold -1 when chosen and 0 otherwise. The free-text date goes to RegCroquis.Fecha.
    bind({Bind::date(dateBox(), RegCroquis.Fecha),
          Bind::options(m_tipo, {&RegCroquis.TipoEscomesa, &RegCroquis.TipoComuna,
                                 &RegCroquis.TipoIndividual}),
          // The stored holder is chosen again without the holder's choice
          // running: the sheet shows and saves again the address stored with
          // it, not the customer's address of today. The holder's members are
          // set only by a choice of the user.
          Bind::custom({m_cboTitular},
                       [this] {
                           // Finds gIdCliente in the id list, then moves the name list to the same
                           // index with its signals blocked, so cboTitular_Click does not run.
                           SeleccionarCombo(m_cboIdTitular, QString::number(gIdCliente));
                           const QSignalBlocker quiet(m_cboTitular);
                           m_cboTitular->setCurrentIndex(m_cboIdTitular->currentIndex());
                       },
                       {}),
          Bind::text(m_txtDireccion, r.Direccion), Bind::text(m_txtNumero, r.Num),
          Bind::text(m_txtPiso, r.Piso), Bind::text(m_txtPuerta, r.Puerta),
          Bind::text(m_txtCp, r.CodigoPostal), Bind::text(m_txtPoblacion, r.Poblacion),
          Bind::text(m_txtDesc, RegCroquis.Descripcion),
          Bind::custom(
              {m_cmdImatge, m_cmdTreuImatge}, [this] { m_txtImatge->setText(RutaImatgeCroquis); },
              [this] { RutaImatgeCroquis = m_txtImatge->text(); })});
    // Checks run in this order; the first that fails stops the save.
    require([this] { return m_tipo->anyChosen(); },
            QStringLiteral("Falta marcar el tipus d'instal·lació"));
    require([this] { return !m_cboTitular->currentText().isEmpty(); },
            QStringLiteral("Falta el titular de la instal·lació"));
    // May also select the matching customer (see holderIsCustomer).
    check([this] { return holderIsCustomer(); });
    // Measured after trimming, against the column width.
    require([this] { return m_txtImatge->text().trimmed().size() <= kMaxRuta; },
            QStringLiteral("Ruta Croquis massa llarga (màx.100 dígits)"));
}

void frmCroquisInstalacion::fillLists() {
    Db::Error error;
    // Signals are blocked so that filling the list, and the index reset after it, do not run
    // cboTitular_Click.
    const QSignalBlocker block(m_cboTitular);
    if (!LlenarComboTitulares(m_cboTitular, m_cboIdTitular, Db::cn(), &error))
        noteFailure(error);
    // Leaves no customer chosen until the binding selects the stored one.
    m_cboTitular->setCurrentIndex(-1);
}

// Passes when the selected item's text is the typed text. Otherwise it selects an exact match,
// which runs cboTitular_Click and loads that customer's data. It fails when no customer has the
// typed name.
bool frmCroquisInstalacion::holderIsCustomer() {
    const QString typed = m_cboTitular->currentText();
    const int chosen = m_cboTitular->currentIndex();
    if (chosen >= 0 && m_cboTitular->itemText(chosen) == typed)
        return true;
    const int found = m_cboTitular->findText(typed, Qt::MatchExactly);
    if (found < 0)
        return fail(QStringLiteral("Falta triar el titular de la llista de clients"));
    m_cboTitular->setCurrentIndex(found);
    return true;
}

void frmCroquisInstalacion::cboTitular_Click() {
    const int index = m_cboTitular->currentIndex();
    // Ignores a cleared choice and an empty name, leaving the holder's members unchanged.
    if (index < 0 || m_cboTitular->currentText().isEmpty())
        return;
    m_cboIdTitular->setCurrentIndex(index);
    // The hidden id list holds the ids as text at the same index.
    gIdCliente = m_cboIdTitular->currentText().toInt();
    auto& r = RegProyecto;
    r.Cliente = m_cboTitular->itemText(index);
    const Db::Rows customer =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {gIdCliente});
    if (!customer.ok())
        MostrarError(windowTitle(), customer.error().number, customer.error().description);
    if (customer.count() != 1)
        return;
    // A Null column gives "" instead of a Null string.
    const auto text = [&customer](const char* column) {
        const QVariant value = customer.value(QString::fromLatin1(column));
        return value.isNull() ? QString(QStringLiteral("")) : value.toString();
    };
    // The street type is kept as the customer's code, not looked up.
    r.Via = text("tipusvia");
    // NIF, staircase, phone and street type have no boxes here but are still set in the record.
    r.NifTitular = text("dni");
    r.Direccion = text("direccion");
    r.Num = text("numero");
    r.Esc = text("escalera");
    r.Piso = text("piso");
    r.Puerta = text("puerta");
    r.CodigoPostal = text("codigopostal");
    r.Poblacion = text("poblacion");
    r.Telefono = text("telefono");
    // The boxes are set too, because on save their bindings write them back over these members.
    m_txtDireccion->setText(r.Direccion);
    m_txtNumero->setText(r.Num);
    m_txtPiso->setText(r.Piso);
    m_txtPuerta->setText(r.Puerta);
    m_txtCp->setText(r.CodigoPostal);
    m_txtPoblacion->setText(r.Poblacion);
}

void frmCroquisInstalacion::cmdImatge_Click() {
    const QString chosen =
        DialogoAbrirArchivo(QStringLiteral("Seleccioni el croquis ..."), filtroImatges());
    // A cancelled dialog keeps the picture the record holds.
    m_txtImatge->setText(chosen.trimmed().isEmpty() ? RutaImatgeCroquis : chosen);
    // A chosen file updates the record at once, not only on save.
    if (!chosen.trimmed().isEmpty())
        RutaImatgeCroquis = chosen;
}

void frmCroquisInstalacion::cmdTreuImatge_Click() {
    // Empties the box only; RutaImatgeCroquis changes when the form saves and its binding copies
    // the empty box back.
    m_txtImatge->clear();
}
