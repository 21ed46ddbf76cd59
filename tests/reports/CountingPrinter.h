#pragma once

#include "reports/ReportOutput.h"

#include <QList>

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
