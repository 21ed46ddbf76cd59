#pragma once

#include <QDialog>

// The guild-procedure window (frmTramiteGremios): the steps of filing the
// responsible declaration through the guilds. Closed with its close box.
class GuildProcedureWindow : public QDialog {
    Q_OBJECT
public:
    explicit GuildProcedureWindow(QWidget* parent = nullptr);
};
