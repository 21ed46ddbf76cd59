/*
 * Copies the current customer of this program into the customer table of another installed program
 * from the same publisher. CargarProgramasInstalados reads the uninstall entries and lists the
 * sibling programs. SeleccionarCliente reads the gIdCliente row into the shared RegCompartir.
 * CompartirCliente turns the chosen list row back into a folder and a file name, and
 * GuardarClienteEnPrograma opens that file on a connection of its own and appends RegCompartir
 * under the next free number there. Both loaders must run before CompartirCliente, since it reads
 * only RegCompartir and the list's text.
 */
#include "masterdata/Compartir.h"

#include "common/Globals.h"
#include "common/Messages.h"
#include "database/Db.h"
#include "masterdata/EntradasDesinstalacion.h"
#include "masterdata/ProgramasHermanos.h"
#include "masterdata/TextRules.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

using TextRules::recortar;

namespace {

// Puts the heading, a line break, then the error's number and description into one OK box.
void mostrarFallo(const QString& cabecera, const Db::Error& error) {
    MsgBox(cabecera + QStringLiteral("\r\n") + QString::number(error.number) +
               QStringLiteral(", ") + error.description,
           MsgStyle::vbOKOnly, QString());
}

// Asks the driver for the table's record layout and compares names ignoring case, so "Via" matches
// "via"; a table that does not exist gives an empty record and so false.
bool tieneColumna(QSqlDatabase db, const QString& tabla, const QString& columna) {
    const QSqlRecord record = db.record(tabla);
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(columna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The street type as the siblings keep it: the abbreviation (the Id of
// Vias, "c.", "av."), which they look up as this program does; a name there
// finds nothing and shows as "Carrer". Read from the local row's "via" when
// the table has that column, otherwise from its "tipusvia"; "c." when the
// row has none or Vias does not know it.
QString viaCliente(const Db::Rows& cliente) {
    // The check runs on this program's own connection, not on the sibling's: it decides which
    // local column holds the street type.
    const bool conVia = tieneColumna(Db::cn(), QStringLiteral("Clientes"), QStringLiteral("via"));
    const QVariant valor =
        cliente.value(conVia ? QStringLiteral("via") : QStringLiteral("tipusvia"));
    if (valor.isNull())
        return QStringLiteral("c.");
    // The stored value is matched against the abbreviations themselves under the VNOCASE
    // collation, and the stored Id is returned, so its own spelling is kept; no match or more than
    // one match gives "c.".
    const Db::Rows vias =
        Db::query(QStringLiteral("SELECT Id FROM Vias WHERE Id = ? COLLATE VNOCASE"),
                  {recortar(valor.toString())});
    return vias.count() == 1 ? recortar(vias.value(QStringLiteral("Id")).toString())
                             : QStringLiteral("c.");
}

// A connection of its own on a sibling's SQLite file, which must exist and
// is never created.
class ConexionPrograma {
public:
    // The name carries a fresh UUID, so two instances never share a Qt connection name.
    explicit ConexionPrograma(const QString& path)
        : m_name(QStringLiteral("cnPrograma-") + QUuid::createUuid().toString()) {
        // The connection is added before the file check, so the destructor always has a registered
        // name to remove, even when the constructor stops early.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        if (!QFileInfo(path).isFile()) {
            m_error = {53, QStringLiteral("No s'ha trobat el fitxer ") + path};
            return;
        }
        // With URI names and mode=rw, SQLite opens the file for reading and writing but does not
        // create it when it is missing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        if (!db.open()) {
            // When the driver reports no error, a generic one with number -1 and the path takes
            // its place, so a failed open always leaves error() set.
            m_error = Db::lastError(db);
            if (!m_error.isSet())
                m_error = {-1, QStringLiteral("No s'ha pogut obrir ") + path};
            return;
        }
        Db::registerTextFolding(db);
    }
    ~ConexionPrograma() {
        {
            // The handle lives in its own block and is released before removeDatabase, since Qt
            // warns when a connection is removed while a QSqlDatabase copy of it still exists.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ConexionPrograma(const ConexionPrograma&) = delete;
    ConexionPrograma& operator=(const ConexionPrograma&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    const Db::Error& error() const { return m_error; }

private:
    QString m_name;
    Db::Error m_error;
};

// The sibling table's next customer number.
int SeguentId(QSqlDatabase db, Db::Error* error) {
    // max over an empty table is Null, which gives 1; otherwise the result is one above the
    // highest, so 57 gives 58. `error` must not be null; on a failure 0 comes back with the error
    // set.
    const Db::Rows rows =
        Db::query(db, QStringLiteral("SELECT max(IdCliente) AS seguentId FROM Clientes"));
    if (!rows.ok()) {
        *error = rows.error();
        return 0;
    }
    const QVariant maximo = rows.value(QStringLiteral("seguentId"));
    return maximo.isNull() ? 1 : maximo.toInt() + 1;
}

Db::Values filaCompartida(int id, const QString& fichero) {
    const DatosCompartir& c = RegCompartir;
    // One sibling file keeps the street type in "via" and the others in "tipusvia"; the choice
    // follows the file name alone.
    const QString columnaVia = fichero == QLatin1String("lumbrel.mdb") ? QStringLiteral("via")
                                                                       : QStringLiteral("tipusvia");
    return {
        {QStringLiteral("IdCliente"), id},
        {QStringLiteral("titular"), c.TitularCliente},
        {QStringLiteral("dni"), c.DniCliente},
        {columnaVia, c.ViaCliente},
        {QStringLiteral("direccion"), c.DireccionCliente},
        {QStringLiteral("numero"), c.NumeroCliente},
        {QStringLiteral("escalera"), c.EscaleraCliente},
        {QStringLiteral("piso"), c.PisoCliente},
        {QStringLiteral("puerta"), c.PuertaCliente},
        {QStringLiteral("poblacion"), c.PoblacionCliente},
        {QStringLiteral("provincia"), c.ProvinciaCliente},
        {QStringLiteral("codigopostal"), c.CodigoPostalCliente},
        {QStringLiteral("telefono"), c.TelefonoCliente},
        {QStringLiteral("movil"), c.MovilCliente},
        {QStringLiteral("fax"), c.FaxCliente},
        {QStringLiteral("email"), c.EmailCliente},
    };
}

// Appends the row with the columns the sibling table has; a missing column is
// left out and reported, as the sibling may be an older version.
bool anadirFila(QSqlDatabase db, const QString& fichero, Db::Error* error) {
    // Reading the next number and inserting the row share one transaction, which is committed only
    // after the insert succeeds. `error` must come in unset, because its state after SeguentId
    // decides whether to go on.
    Db::Transaction transaction(db);
    const int id = SeguentId(db, error);
    if (error->isSet())
        return false;
    QStringList columnas;
    QStringList marcas;
    QVariantList valores;
    // Each missing column overwrites `error`, so only the last one named stays. The insert still
    // runs with the columns that exist, and that error still goes back to the caller when the
    // insert succeeds.
    for (const auto& [columna, valor] : filaCompartida(id, fichero)) {
        if (!tieneColumna(db, QStringLiteral("Clientes"), columna)) {
            *error = {-1, QStringLiteral("No existeix la columna ") + columna};
            continue;
        }
        // Column names pass through Db::ident, and the values are bound to "?" marks in the same
        // order.
        columnas << Db::ident(columna);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    Db::Error fallo;
    const bool ok =
        Db::exec(db,
                 QStringLiteral("INSERT INTO Clientes (%1) VALUES (%2)")
                     .arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                 valores, &fallo) &&
        transaction.commit(&fallo);
    // A failure of the insert or the commit replaces any missing-column error.
    if (!ok)
        *error = fallo;
    return ok;
}

} // namespace

bool CargarProgramasInstalados(QListWidget* lista, QDialog* ventana) {
    // An entry that cannot be read is passed over; the last such failure is
    // reported once the list is made.
    Db::Error fallo;
    // Every read passes the same `fallo`, so a later failing read replaces an earlier one.
    const auto leer = [&fallo](const QString& clave, const char* nombre) {
        return EntradasDesinstalacion::valor(clave, QLatin1String(nombre), &fallo);
    };
    bool anadida = false;
    for (const QString& clave : EntradasDesinstalacion::claves(&fallo)) {
        // Only entries whose Publisher equals editor() exactly go on.
        if (leer(clave, "Publisher") != ProgramasHermanos::editor())
            continue;
        const ProgramasHermanos::Programa* programa =
            ProgramasHermanos::buscar(leer(clave, "DisplayName"));
        // Entries not in the sibling table are passed over, and so are those excluded under this
        // program's title; an empty excluidoSiTitulo cannot equal the title, which is not empty.
        if (!programa || programa->excluidoSiTitulo == ProgramasHermanos::tituloPrograma())
            continue;
        const QString ubicacion = leer(clave, "InstallLocation");
        // The family comes first and has no "-" in the table, so CompartirCliente can split at the
        // first "-" even when the folder has one: family F and folder C:/A-B give "F-C:/A-B".
        auto* item = new QListWidgetItem(programa->familia + QLatin1Char('-') + ubicacion, lista);
        item->setData(Qt::UserRole, clave);
        anadida = true;
    }
    // The dialog is closed here, yet a reading error, if any, is still shown after it.
    if (!anadida) {
        MsgBox(QStringLiteral("No hi ha més programes instal·lats"), MsgStyle::vbOKOnly, QString());
        ventana->close();
    }
    if (fallo.isSet())
        mostrarFallo(QStringLiteral("S'ha produït el següent error:"), fallo);
    return anadida;
}

bool SeleccionarCliente(QDialog* ventana) {
    // Reads the current customer on this program's connection. A missing row and a failed query
    // both end in the branch below.
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {gIdCliente});
    if (rows.count() < 1) {
        mostrarFallo(QStringLiteral("No s'ha pogut seleccionar el client, error:"), rows.error());
        ventana->close();
        return false;
    }
    // A Null column copies as an empty text: older rows lack the columns added
    // later, and they are shared all the same.
    const auto texto = [&rows](const char* column) {
        return recortar(rows.value(QLatin1String(column)).toString());
    };
    DatosCompartir c;
    // The street type comes through viaCliente, which returns an abbreviation or "c.".
    c.ViaCliente = viaCliente(rows);
    c.TitularCliente = texto("titular");
    c.DniCliente = texto("dni");
    c.DireccionCliente = texto("direccion");
    c.NumeroCliente = texto("numero");
    c.PisoCliente = texto("piso");
    c.PuertaCliente = texto("puerta");
    c.EscaleraCliente = texto("escalera");
    c.PoblacionCliente = texto("poblacion");
    c.CodigoPostalCliente = texto("codigopostal");
    c.ProvinciaCliente = texto("provincia");
    c.TelefonoCliente = texto("telefono");
    c.FaxCliente = texto("fax");
    c.MovilCliente = texto("movil");
    c.EmailCliente = texto("email");
    // The whole copy replaces RegCompartir at once, so no field of an earlier customer remains.
    RegCompartir = c;
    return true;
}

void CompartirCliente(int indice, QListWidget* lista) {
    // `indice` counts from 1. QListWidget::item returns nullptr outside 0..count-1, so 0 or an
    // index past the end does nothing.
    const QListWidgetItem* item = lista->item(indice - 1);
    if (!item)
        return;
    const QString texto = item->text();
    // Everything before the first "-" is the family; everything after it is the folder.
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    if (guion < 0)
        return;
    const QString fichero = ProgramasHermanos::ficheroDeFamilia(texto.left(guion));
    // An unknown family gives no file, and nothing is saved, with no message.
    if (fichero.isEmpty())
        return;
    GuardarClienteEnPrograma(texto.mid(guion + 1), fichero);
}

bool GuardarClienteEnPrograma(const QString& carpeta, const QString& fichero) {
    Db::Error error;
    {
        // The connection lives in this block only, so it is closed and removed before any message
        // box appears.
        const ConexionPrograma cnPrograma(QDir(carpeta).filePath(fichero));
        error = cnPrograma.error();
        // anadirFila runs only on an open connection, and its error replaces the empty one.
        if (!error.isSet())
            anadirFila(cnPrograma.db(), fichero, &error);
    }
    if (error.isSet()) {
        mostrarFallo(QStringLiteral("Se ha producido el siguiente error:"), error);
        return false;
    }
    MsgBox(QStringLiteral("Client guardat correctament a: ") + fichero, MsgStyle::vbInformation,
           QStringLiteral("Clients"));
    return true;
}
