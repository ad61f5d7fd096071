#pragma once
// A PDF document handed to the print system (CUPS) as one job: the print system's filters render it
// for the printer. Submitting blocks while the document is sent, so callers run it off the
// user-interface thread.

#include <QByteArray>
#include <QString>

namespace PrintJob {

struct Request
{
    QString printer; // queue name, as the print dialog names it
    QString title;   // the job's name in the queue
    QByteArray pdf;  // the document, sent as it is
    int copies = 1;
    int firstPage = 0; // from 1; 0 prints every page
    int lastPage = 0;
};

struct Outcome
{
    bool accepted = false;
    int jobId = 0;   // the print system's number of an accepted job
    QString message; // why the job was refused, in Czech, naming the printer
};

// Sends the document to the printer's queue on the print system this process talks to (the local
// daemon, or the one CUPS_SERVER names) and returns once it has accepted the job or refused it (no
// such printer, printer stopped or not accepting jobs, no print system). Safe on any thread.
Outcome submit(const Request& request);

} // namespace PrintJob
