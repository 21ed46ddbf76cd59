#pragma once

#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QList>
#include <QString>

#include <functional>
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

// A printer that takes every job and notes how many rows the sheet's main
// data source had: none for a sheet that came out blank. `onJob` runs as a
// job is taken.
class RowsPrinter : public ReportOutput {
public:
    explicit RowsPrinter(QList<int>* rows, std::function<void()> onJob = {})
        : m_rows(rows), m_onJob(std::move(onJob)) {}
    ReportStatus produce(const ReportRenderer& report) override {
        m_rows->append(report.data().rowCount(1));
        if (m_onJob)
            m_onJob();
        return ReportStatus::success();
    }

private:
    QList<int>* m_rows;
    std::function<void()> m_onJob;
};
