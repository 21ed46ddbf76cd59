#pragma once

#include <QDialog>

// frmInfo, "Informació": the fixed sheet "Comparativa de Pressions" that the
// data forms show from the "Info" buttons beside their test pressures: the
// test pressure and time of each range of maximum operating pressure, and
// the gauges to use.
class InfoWindow : public QDialog {
    Q_OBJECT

public:
    explicit InfoWindow(QWidget* parent = nullptr);
};

// Shows the sheet modally, centred on `parent`.
void MostrarComparativaPressions(QWidget* parent);
