#include "shell/online/EstadoOnline.h"

#include "common/Regional.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <chrono>
#include <future>
#include <thread>

namespace {

// The MariaDB driver's wide-character entry refuses a connection string that
// ends in ";" (an empty last attribute that carries nothing), so it is handed
// over without it.
QString paraDriver(QString cadena) {
    while (cadena.endsWith(QLatin1Char(';')))
        cadena.chop(1);
    return cadena;
}

int entero(const QVariant& value) {
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool abrir(QSqlDatabase& db, const QString& cadena, int segundos) {
    if (cadena.isEmpty())
        return false;
    db.setDatabaseName(paraDriver(cadena));
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(segundos));
    return db.open();
}

// The record of an executed query only when it returned exactly one row.
bool filaUnica(QSqlQuery& query, QSqlRecord* record) {
    if (!query.next())
        return false;
    *record = query.record();
    return !query.next();
}

// The key compares as the server's default collation does: without regard to
// case or trailing blanks.
bool mismaClave(const QString& a, const QString& b) {
    auto sinBlancos = [](QString text) {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    };
    return sinBlancos(a).compare(sinBlancos(b), Qt::CaseInsensitive) == 0;
}

// The program's row is picked here rather than by a bound parameter: the
// MariaDB driver does not match a wide-character parameter against the
// column, and the key must never be pasted into the statement.
void leerMensaje(QSqlDatabase& db, const QString& clave, EstadoOnline& estado, bool* ok) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    *ok = query.exec(QStringLiteral("SELECT * FROM Missatgeria"));
    if (!*ok)
        return;
    QSqlRecord row;
    int found = 0;
    while (query.next()) {
        if (mismaClave(query.value(QStringLiteral("IdPrograma")).toString(), clave)) {
            row = query.record();
            ++found;
        }
    }
    *ok = !query.lastError().isValid();
    if (!*ok || found != 1)
        return;
    estado.mensaje = row.value(QStringLiteral("Missatge")).toString().trimmed();
    estado.actualizacion = entero(row.value(QStringLiteral("Actualitzacio")));
    estado.obligatoria = entero(row.value(QStringLiteral("Obligatoria")));
}

void leerVersion(QSqlDatabase& db, const QString& clave, EstadoOnline& estado) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QSqlRecord row;
    if (!query.exec(QStringLiteral("SELECT * FROM Sistema")) || !filaUnica(query, &row))
        return;
    const QString column = QStringLiteral("Ver_") + clave;
    if (row.indexOf(column) >= 0)
        estado.versionPublicada = row.value(column).toString().trimmed();
}

EstadoOnline leer(const QString& clave, const QString& primaria, const QString& secundaria,
                  int segundos) {
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("online-%1").arg(counter.fetchAndAddRelaxed(1));
    EstadoOnline estado;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        if (abrir(db, primaria, segundos) || abrir(db, secundaria, segundos)) {
            bool mensajeOk = false;
            leerMensaje(db, clave, estado, &mensajeOk);
            if (mensajeOk)
                leerVersion(db, clave, estado);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return estado;
}

} // namespace

double NumeroVersion(const QString& version) {
    QString text = version.trimmed();
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double value = Regional::toDouble(text, &ok);
    return ok ? value * 1000.0 : 0.0;
}

AvisoOnline DecidirAviso(const EstadoOnline& estado, const QString& versionPrograma) {
    if (estado.mensaje.isEmpty())
        return AvisoOnline::Ninguno;
    if (estado.actualizacion != 1)
        return AvisoOnline::Informacion;
    if (!(NumeroVersion(versionPrograma) < NumeroVersion(estado.versionPublicada)))
        return AvisoOnline::Ninguno;
    return estado.obligatoria == 1 ? AvisoOnline::ActualizacionObligatoria
                                   : AvisoOnline::ActualizacionOpcional;
}

EstadoOnline LeerEstadoOnline(const QString& clavePrograma, const QString& conexionPrimaria,
                              const QString& conexionSecundaria, int segundos) {
    // The driver bounds the connection attempt, not a server that accepts and
    // then stays silent; the reading runs on its own thread and the start goes
    // on without it when it takes too long.
    std::packaged_task<EstadoOnline()> task(
        [=] { return leer(clavePrograma, conexionPrimaria, conexionSecundaria, segundos); });
    std::future<EstadoOnline> result = task.get_future();
    std::thread worker(std::move(task));
    const auto limit = std::chrono::seconds(2 * segundos + 1);
    if (result.wait_for(limit) != std::future_status::ready) {
        worker.detach();
        return {};
    }
    worker.join();
    return result.get();
}
