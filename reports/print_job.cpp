#include "reports/print_job.h"

#include <cups/cups.h>

#include <memory>

namespace PrintJob {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The printer's state as the print system reports it among the destination's options.
constexpr const char* kStopped = "5"; // IPP printer-state "stopped"

QString refusal(const QString& printer, const QString& why)
{
    return QStringLiteral("Tisk na tiskárnu „%1“ se nezdařil: %2").arg(printer, why);
}

// The print system's last error in Czech; its own text is kept for the details it names.
QString lastError(const QString& printer)
{
    const ipp_status_t status = cupsLastError();
    const QString detail = QString::fromUtf8(cupsLastErrorString());
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return refusal(printer, QStringLiteral("tiskárna neexistuje."));
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return refusal(printer, QStringLiteral("tiskárna nepřijímá úlohy."));
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return refusal(printer, QStringLiteral("tiskový systém (CUPS) neodpovídá."));
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return refusal(printer, QStringLiteral("tiskový systém úlohu nepovolil (%1).").arg(detail));
    default:
        return refusal(printer, QStringLiteral("tiskový systém úlohu odmítl (%1).").arg(detail));
    }
}

struct Options
{
    int count = 0;
    cups_option_t* list = nullptr;
    ~Options() { cupsFreeOptions(count, list); }
    void add(const char* name, const QByteArray& value)
    {
        count = cupsAddOption(name, value.constData(), count, &list);
    }
};

// Whether the print system this process talks to accepts a connection.
bool printSystemAnswers()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

struct DestDeleter
{
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

} // namespace

Outcome submit(const Request& request)
{
    Outcome outcome;
    const QByteArray name = request.printer.toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest) {
        // The library reports a missing printer also when no print system answered at all.
        outcome.message = printSystemAnswers()
                              ? lastError(request.printer)
                              : refusal(request.printer, QStringLiteral("tiskový systém (CUPS) neodpovídá."));
        return outcome;
    }
    // A stopped printer would keep the job in its queue without a word; say so now instead.
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    if (state && qstrcmp(state, kStopped) == 0) {
        outcome.message = refusal(request.printer, QStringLiteral("tiskárna je zastavená."));
        return outcome;
    }
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && qstrcmp(accepting, "false") == 0) {
        outcome.message = refusal(request.printer, QStringLiteral("tiskárna nepřijímá úlohy."));
        return outcome;
    }

    Options options;
    if (request.copies > 1)
        options.add(CUPS_COPIES, QByteArray::number(request.copies));
    if (request.firstPage > 0 && request.lastPage >= request.firstPage)
        options.add("page-ranges", QByteArray::number(request.firstPage) + '-' + QByteArray::number(request.lastPage));

    const QByteArray title = request.title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), options.count, options.list);
    if (job == 0) {
        outcome.message = lastError(request.printer);
        return outcome;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        outcome.message = lastError(request.printer);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return outcome;
    }
    for (qsizetype at = 0; at < request.pdf.size(); at += qsizetype(kChunk)) {
        const std::size_t length = std::min<std::size_t>(kChunk, std::size_t(request.pdf.size() - at));
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, request.pdf.constData() + at, length) != HTTP_STATUS_CONTINUE) {
            // Finishing reads the print system's answer, which says why it stopped taking the data.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            outcome.message = lastError(request.printer);
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return outcome;
        }
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        outcome.message = lastError(request.printer);
        return outcome;
    }
    outcome.accepted = true;
    outcome.jobId = job;
    return outcome;
}

} // namespace PrintJob
