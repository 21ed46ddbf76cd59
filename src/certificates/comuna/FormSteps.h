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

inline void addLabelled(QGridLayout* grid, int r, int c, QWidget* parent, const QString& caption,
                        QWidget* control) {
    grid->addWidget(FormControls::label(parent, caption), r, c);
    grid->addWidget(control, r + 1, c);
}

} // namespace FormSteps
