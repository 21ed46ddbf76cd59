#include "reports/PrintQueue.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cups/cups.h>

#include <memory>

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

QString nameOf(const cups_dest_t& dest) {
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

// The reason an administrator wrote on the printer (cupsreject -r,
// cupsdisable -r), as written. The scheduler's own words for a printer
// refused or paused without a reason, and the state reasons (keywords such as
// "paused"), are no reason of anyone's: the program says the state itself.
QString adminMessage(const QString& message) {
    const QString said = message.trimmed();
    QString bare = said;
    if (bare.endsWith(QLatin1Char('.')))
        bare.chop(1);
    for (const char* own : {"Paused", "Rejecting Jobs", "Reason Unknown"})
        if (bare.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return QString();
    return said;
}

// State, acceptance and message as the scheduler has them now; false when
// the printer cannot be asked (a destination the scheduler does not keep).
bool askPrinter(const cups_dest_t& dest, PrinterState* state) {
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (!uri)
        return false;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    const Ipp answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return false;
    ipp_attribute_t* found = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    const int printerState = found ? ippGetInteger(found, 0) : IPP_PSTATE_IDLE;
    found = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool accepting = !found || ippGetBoolean(found, 0);
    found = ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT);
    const QString message = found ? QString::fromUtf8(ippGetString(found, 0, nullptr)) : QString();
    state->kind = !accepting                           ? PrinterState::Refusing
                  : printerState == IPP_PSTATE_STOPPED ? PrinterState::Stopped
                                                       : PrinterState::Ready;
    state->message = state->kind == PrinterState::Ready ? QString() : adminMessage(message);
    return true;
}

// The same from what the destination list says, for a destination the
// scheduler does not keep itself (it has no administrator's reason there).
void fromOptions(const cups_dest_t& dest, PrinterState* state) {
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    const char* printerState = cupsGetOption("printer-state", dest.num_options, dest.options);
    const bool refusing =
        accepting && (qstrcmp(accepting, "false") == 0 || qstrcmp(accepting, "0") == 0);
    const bool stopped = printerState && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
    state->kind = refusing  ? PrinterState::Refusing
                  : stopped ? PrinterState::Stopped
                            : PrinterState::Ready;
}

// Why the print system did not take a job, in the program's words rather
// than libcups' English; for a printer that has stopped taking jobs, with
// the reason its administrator wrote.
QString jobRefusal(ipp_status_t status, const cups_dest_t* dest) {
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return QStringLiteral("el sistema d'impressió no respon.");
    // A printer the scheduler no longer has: for its job libcups may say no
    // more than that a file was not found.
    if (!dest)
        return QStringLiteral("ja no existeix.");
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: {
        PrinterState now;
        const QString said =
            askPrinter(*dest, &now) ? PrinterState::byThePrinter(now.message) : QString();
        return said.isEmpty() ? QStringLiteral("no accepta treballs.")
                              : QStringLiteral("no accepta treballs. ") + said;
    }
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("ja no existeix.");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("el sistema d'impressió no permet imprimir-hi a aquest usuari.");
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
        return QStringLiteral("la seva cua és plena.");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("no imprimeix documents PDF.");
    default:
        return QStringLiteral("el sistema d'impressió l'ha rebutjat (codi IPP 0x%1).")
            .arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

// The printer named as the default by the environment or the user's
// lpoptions (the user's own file first, then the system's), as CUPS reads
// them; else the server's default. Empty when none is named.
QString namedDefault() {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const QString value = qEnvironmentVariable(variable).trimmed();
        if (!value.isEmpty() && !(qstrcmp(variable, "PRINTER") == 0 && value == "lp"))
            return value;
    }
    const QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
    for (const QString& path : {QDir::homePath() + QStringLiteral("/.cups/lpoptions"),
                                serverRoot + QStringLiteral("/lpoptions")}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QStringList words =
                QString::fromUtf8(file.readLine()).simplified().split(QLatin1Char(' '));
            if (words.size() >= 2 &&
                words.first().compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
                return words.at(1);
        }
    }
    return QString::fromUtf8(cupsGetDefault2(CUPS_HTTP_DEFAULT));
}

} // namespace

namespace PrintQueue {

PrinterState defaultPrinter() {
    PrinterState state;
    // Whether the scheduler answers at all: without it every question below
    // would only say that there is no default printer.
    if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, 10000, nullptr)) {
        httpClose(http);
    } else {
        state.kind = PrinterState::Unreachable;
        state.reason = QStringLiteral("no es pot connectar amb el servidor d'impressió %1.")
                           .arg(QString::fromUtf8(cupsServer()));
        return state;
    }
    const Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest) {
        // The default the user's settings or the server name is not there;
        // that is all libcups' sentence would say.
        state.kind = PrinterState::Missing;
        state.name = namedDefault();
        return state;
    }
    state.name = nameOf(*dest);
    if (!askPrinter(*dest, &state))
        fromOptions(*dest, &state);
    return state;
}

int send(const QString& printer, const QByteArray& pdf, const QString& title, int copies,
         QString* motiu) {
    const QByteArray name = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* options = nullptr;
    int count =
        cupsAddOption("copies", QByteArray::number(std::max(1, copies)).constData(), 0, &options);
    count = cupsAddOption("multiple-document-handling", "separate-documents-uncollated-copies",
                          count, &options);
    // As lp does: the options of the destination (an instance's, the
    // user's defaults) where the job sets none of its own.
    const Dest dest{cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                     instance.isEmpty() ? nullptr : instance.constData())};
    if (dest) {
        for (int i = 0; i < dest->num_options; ++i)
            if (!cupsGetOption(dest->options[i].name, count, options))
                count =
                    cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
    }
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, options);
    cupsFreeOptions(count, options);
    if (job != 0) {
        bool taken =
            cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                              CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        if (taken) {
            taken = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) ==
                    HTTP_STATUS_CONTINUE;
            // The request is ended whatever the writing did, for its answer.
            taken = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) <=
                        IPP_STATUS_OK_EVENTS_COMPLETE &&
                    taken;
        }
        if (taken)
            return job;
    }
    const ipp_status_t status = cupsLastError();
    // A job left without its document would wait in the queue for good.
    if (job != 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    if (motiu)
        *motiu = jobRefusal(status, dest.get());
    return 0;
}

} // namespace PrintQueue
