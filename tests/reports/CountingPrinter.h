#pragma once

#include "reports/ReportOutput.h"

#include <QList>
#include <QString>

#include <utility>

// Stands in for the printer: counts the jobs and their copies.
class CountingPrinter : public ReportOutput {
public:
    CountingPrinter(int copies, QList<int>* jobs) : m_copies(copies), m_jobs(jobs) {}
    ReportStatus produce(const ReportRenderer&) override {
        m_jobs->append(m_copies);
        return ReportStatus::success();
    }

private:
    int m_copies;
    QList<int>* m_jobs;
};

// Stands in for a printer that does not take the job, for `reason`.
class RefusingPrinter : public ReportOutput {
public:
    explicit RefusingPrinter(QString reason) : m_reason(std::move(reason)) {}
    ReportStatus produce(const ReportRenderer&) override {
        return ReportStatus::failure(ReportStatus::PrinterRefused, m_reason);
    }

private:
    QString m_reason;
};
