/*
 * Builds, once, the table of certificate types the app tests walk through. Each entry holds the
 * type chooser's button, the menu prefix, the data form's object name and a fill function that
 * works the form as a user would, finding controls through FormDriver and clicking them with real
 * mouse events from ClickingUser. Fill functions chain their presses with &&, so the first missing
 * button or option stops the chain and the function returns false. A question that a press raises
 * is queued on the ClickingUser before the press and answered while the press runs. Two database
 * helpers give the tests the highest stored project number of a type and a table's row count.
 */
#include "CertificateForms.h"

#include "../certificates/FormDriver.h"
#include "ClickingUser.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "database/Db.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The question the common calculation asks; referenceAndPower answers it Sí or No.
const QString kHeating = QStringLiteral("Disposa de calefacció la Instal·lació Individual?");

// A click on a button, option or check box as a user makes it: an option or
// a check box on its indicator.
bool press(const FormDriver& f, const QString& name, int index = -1) {
    // With no index the control is found by its name alone; with an index, the control at that
    // position of a control array of that name.
    auto* b = index < 0 ? f.find<QAbstractButton>(name) : f.at<QAbstractButton>(name, index);
    if (!b)
        return false;
    // Check boxes and radio buttons are clicked 6 pixels in from the left at half height, on their
    // indicator; every other button gets (-1, -1), which click() turns into its centre.
    const bool indicator = b->inherits("QCheckBox") || b->inherits("QRadioButton");
    ClickingUser::click(b, indicator ? QPoint(6, b->height() / 2) : QPoint(-1, -1));
    return true;
}

// Presses a button that asks questions; `answers` are queued before.
bool pressAnswering(const FormDriver& f, ClickingUser& user, const QString& name) {
    // The press's own result is not used: a missing button shows up instead as the queued answer
    // waited for in vain.
    return user.run([&] { press(f, name); });
}

// Selects by focusing the box and pressing Down, as a keyboard user would, rather than by setting
// the index; false when the box is missing or holds no entries.
bool chooseFirst(const FormDriver& f, const QString& combo, int index) {
    auto* box = f.at<QComboBox>(combo, index);
    if (!box || box->count() == 0)
        return false;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    return true;
}

bool individual(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    f.typeAt("quantitat", 0, "1");
    f.typeAt("potencia", 0, "35");
    // The resistance is written straight into the editable box's text, not typed key by key.
    f.find<QComboBox>("cboResistencia")->setEditText("3");
    f.type("txtHoresProves", "2");
    // The presses run left to right and the chain stops at the first control that is not there.
    return press(f, "optModificat") && press(f, "optGLP") && press(f, "optComercial") &&
           press(f, "optEnvasat") && press(f, "cmdSumar") && press(f, "chkUne60620");
}

// The common installation and the service line take their power from the
// individual certificates they serve.
bool referenceAndPower(const FormDriver& f, ClickingUser& user, bool heating) {
    // The project reference is chosen first; without an entry in it nothing else is filled.
    if (!chooseFirst(f, "cboNumProjecte", 0))
        return false;
    f.typeAt("txtNumInstalaciones", 0, "8");
    // Queued before cmdCalcular is pressed, since the press asks the heating question; the common
    // installation passes true and answers Sí, the service line passes false and answers No.
    user.expectMessage(kHeating, heating ? QStringLiteral("Sí") : QStringLiteral("No"));
    return pressAnswering(f, user, "cmdCalcular");
}

bool comuna(QWidget* form, ClickingUser& user) {
    const FormDriver f(form);
    f.choose("cboTitular", "Comunitat Major 5");
    f.find<QComboBox>("cboResistencia")->setEditText("5");
    f.type("txtHoresProves", "24");
    return press(f, "optAmpliat") && press(f, "optColectiu") && press(f, "optGLP") &&
           press(f, "optGranel") && referenceAndPower(f, user, true) && press(f, "chkUne60620");
}

bool escomesa(QWidget* form, ClickingUser& user) {
    const FormDriver f(form);
    f.choose("cboTitular", "Comunitat Major 5");
    // Here the resistance is chosen as the box's third entry rather than as typed text.
    f.find<QComboBox>("cboResistencia")->setCurrentIndex(2);
    f.type("txtDurada", "1");
    return press(f, "optRealitzat") && press(f, "optDomestic") && press(f, "optGN") &&
           press(f, "optCanalitzat") && referenceAndPower(f, user, false);
}

bool marcha(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    f.typeAt("quantitat", 0, "1");
    // The first row's type is set to the box's first entry.
    f.at<QComboBox>("tipus", 0)->setCurrentIndex(0);
    f.typeAt("marca", 0, "Termo");
    f.typeAt("potencia", 0, "24,5");
    f.typeAt("resultat", 0, "35 ppm");
    return press(f, "optCorreccio") && press(f, "optGN");
}

bool inspeccio(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    f.typeAt("quantitat", 0, "1");
    f.typeAt("potencia", 0, "24");
    return press(f, "optGN") && press(f, "optDomestic") && press(f, "cmdSumar") &&
           press(f, "optFavorable") && press(f, "optEnServei");
}

bool inspeccioComuna(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    f.type("txtPotenciaNominal", "33,5");
    return press(f, "optGLP") && press(f, "optComercial") && press(f, "optDefectes") &&
           press(f, "optParcFora");
}

bool glpPropi(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    return press(f, "optNueva");
}

bool glpDiposits(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    if (!press(f, "optAmpliacion"))
        return false;
    // The deposits' fields are on the second tab; it is made current before row 1 of each control
    // array is typed in.
    f.find<QTabWidget>("TabStrip1")->setCurrentIndex(1);
    f.typeAt("txtNumSerie", 1, "SER-22");
    f.typeAt("txtPresionPrueba", 1, "26,5");
    // The typed fields are not checked, so only a missing ampliation option makes this false.
    return true;
}

bool vehicle(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cmbCliNom", "Anna Puig");
    f.type("txtDecMat", "1234-ABC");
    f.at<QComboBox>("cmbDecAparell", 0)->setEditText("Cuina");
    f.typeAt("txtDecPotNom", 0, "2,5");
    f.typeAt("txtDecQuantitat", 0, "2");
    f.choose("cmbDecPressio", "0,03 bar");
    f.choose("cmbCerPressio", "0,05 bar");
    // Returns true whatever happens: every field here is set through FormDriver, and none of its
    // misses reach this result.
    return true;
}

bool correccio(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    f.type("txtAnomaliaPrincipal", "Fuita a la clau");
    return press(f, "chkCorregido");
}

bool vehicleReview(QWidget* form, ClickingUser&) {
    const FormDriver f(form);
    f.choose("cmbCliNom", "Anna Puig");
    // Only the holder is chosen; nothing is pressed.
    return true;
}

bool croquis(QWidget* form, ClickingUser& user) {
    // A function-local static folder lives until the test program ends, so the picture is still
    // there when the form reads it; each call saves the 200 by 120 white image again.
    static QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("planta.png"));
    QImage plan(200, 120, QImage::Format_RGB32);
    plan.fill(Qt::white);
    if (!plan.save(picture))
        return false;
    const FormDriver f(form);
    f.choose("cboTitular", "Anna Puig");
    f.find<QPlainTextEdit>("txtDesc")->setPlainText(QStringLiteral("Escomesa soterrada de PE 32"));
    // Queued before the press, so the file dialog that cmdImatge opens is answered with the
    // picture's path.
    user.expectFile(picture);
    return press(f, "optEscomesa") && pressAnswering(f, user, "cmdImatge");
}

// Sets only the identifying fields and the fill function; the others keep the struct's defaults
// until makeForms changes them on forms.last().
CertificateForm form(int tipo, const char* name, const char* button, const char* menu,
                     const char* objectName, std::function<bool(QWidget*, ClickingUser&)> fill) {
    CertificateForm c;
    c.tipo = tipo;
    c.name = QString::fromUtf8(name);
    c.chooserButton = QString::fromUtf8(button);
    c.menuPrefix = QString::fromUtf8(menu);
    c.form = QString::fromUtf8(objectName);
    c.fill = std::move(fill);
    return c;
}

QList<CertificateForm> makeForms() {
    QList<CertificateForm> forms;
    forms << form(TipoIndividual, "individual", "cmdIndividual", "InstalacionIndividual",
                  "frmIndividual", individual);
    forms << form(TipoComuna, "comuna", "cmdComuna", "InstalacionComuna", "frmComuna", comuna);
    forms << form(TipoEscomesa, "escomesa", "cmdEscomesa", "EscomesaInterior", "frmEscomesa",
                  escomesa);
    forms << form(TipoMarcha, "marxa", "cmdMarxa", "Marcha", "frmPuestaMarcha", marcha);
    // The start-up form asks for no technician, and neither does the correction form below.
    forms.last().technician = false;
    forms << form(TipoGLPPropio, "glp propi", "cmdGLPUsoPropio", "GLPPropio", "frmGLPUsoPropio",
                  glpPropi);
    forms << form(TipoGLPDepositos, "glp diposits", "cmdGLPDepositos", "GLPDepositos",
                  "frmGLPDepositos", glpDiposits);
    forms << form(TipoVehiclesEsbarjo, "vehicles", "cmdVehiclesEsbarjo", "VehiclesEsbarjo",
                  "frmVehiclesEsbarjo", vehicle);
    forms << form(TipoCorreccionAnomalias, "correccio", "cmdCorreccionAnomalias",
                  "CorreccionAnomalias", "frmCorreccionAnomalias", correccio);
    forms.last().technician = false;
    forms << form(TipoInspeccionComuna, "inspeccio comuna", "cmdInspeccioComuna",
                  "InspeccionComuna", "frmInspeccionComuna", inspeccioComuna);
    forms << form(TipoInspeccion, "inspeccio receptora", "cmdInspeccioReceptora",
                  "InspeccionReceptora", "frmInspeccion", inspeccio);
    // The receiving inspection asks this before its form opens; the test answers No.
    forms.last().firstQuestion =
        QStringLiteral("La pressió màxima d'operació és superior a 5 bar?");
    forms.last().firstAnswer = QStringLiteral("No");
    forms << form(TipoCroquis, "croquis", "cmdImpresCroquis", "ImpresCroquis",
                  "frmCroquisInstalacion", croquis);
    // The sketch's Acceptar tells that it was saved instead of asking, is answered Acceptar, and
    // its view has no end message.
    forms.last().saveMessage = QStringLiteral("Croquis guardat correctament");
    forms.last().saveAnswer = QStringLiteral("Acceptar");
    forms.last().viewEndMessage = false;
    forms << form(TipoRevisionGLPVehicles, "revisio glp vehicles", "cmdVehiclesEsbarjoGLP",
                  "VehiclesEsbarjoGLP", "RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables",
                  vehicleReview);
    // The declaration flag comes from the type registry; a tipo the registry does not know gets
    // false.
    for (CertificateForm& c : forms) {
        const CertificateType* type = CertificateTypes::find(c.tipo);
        c.declaration = type && type->hasDeclaration();
    }
    return forms;
}

} // namespace

const QList<CertificateForm>& certificateForms() {
    // Built on the first call and shared after it, so the pointers certificateForm returns stay
    // valid for the whole run.
    static const QList<CertificateForm> forms = makeForms();
    return forms;
}

const CertificateForm* certificateForm(int tipo) {
    // Searches in the chooser's order; null for a tipo that is not listed.
    for (const CertificateForm& c : certificateForms())
        if (c.tipo == tipo)
            return &c;
    return nullptr;
}

// Returns 0 when the type is unknown, the query fails or no row comes back.
int lastProject(int tipo) {
    const CertificateType* type = CertificateTypes::find(tipo);
    if (!type)
        return 0;
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(type->keyColumn, type->firstTable));
    // A NULL maximum, as from an empty table, also reads as 0 through toInt.
    return rows.ok() && rows.count() > 0 ? rows.value(QStringLiteral("n")).toInt() : 0;
}

int rowCount(const QString& table) {
    const Db::Rows rows = Db::query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
    // -1 on a failed query, so an empty table (0) is told apart from one that cannot be read.
    return rows.ok() ? rows.value(QStringLiteral("n")).toInt() : -1;
}
