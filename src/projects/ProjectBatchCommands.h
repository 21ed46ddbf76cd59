#pragma once

#include <QList>

#include <cstdint>
#include <functional>

class QWidget;

// The three batch commands of the list's print mode (print, PDF, signed PDF)
// belong to the report subsystem, which installs them here. Each gets the
// list window and the numbers of the selected projects, in list order, and
// ends the list window itself (close()) when it is done. A button whose
// command is not installed is disabled.
namespace ProjectBatchCommands {

enum class Kind { Imprimir, PDF, Firmar };

using Command = std::function<void(QWidget* list, const QList<std::int32_t>& numbers)>;

void set(Kind kind, Command command);
const Command& get(Kind kind);

} // namespace ProjectBatchCommands
