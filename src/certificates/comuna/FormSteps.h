#pragma once

#include "certificates/shared/FormControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Small steps of the common-installation and service-line forms.
namespace FormSteps {

inline QHBoxLayout* row(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    return line;
}

} // namespace FormSteps
