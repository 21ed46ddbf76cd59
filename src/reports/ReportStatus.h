#pragma once

#include <QString>

// What a report operation tells its caller: success, or which step failed and
// why, in a sentence the user can read.
class ReportStatus {
public:
    enum Code {
        Ok,
        UnknownSheet,    // no report window of that name
        MissingTemplate, // the template file does not exist or cannot be read
        BadTemplate,     // the template does not parse
        DataError,       // the data query failed
        PictureError,    // a picture of the sheet cannot be printed
        OutputError,     // the PDF file or the printer could not be written
        NoPrinter,       // no default printer, or it takes no jobs
        PrinterRefused,  // the printer did not take a job
        SigningFailed,   // the signing step left no signed file
    };

    ReportStatus() = default;
    static ReportStatus success() { return ReportStatus(); }
    static ReportStatus failure(Code code, const QString& message) {
        ReportStatus status;
        status.m_code = code;
        status.m_message = message;
        return status;
    }

    bool ok() const { return m_code == Ok; }
    explicit operator bool() const { return ok(); }
    Code code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    Code m_code = Ok;
    QString m_message;
};
