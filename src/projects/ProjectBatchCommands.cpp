/*
 * Keeps one installed command per Kind in a static array indexed by the enum's value; get returns
 * an empty command until set fills that slot.
 */
#include "projects/ProjectBatchCommands.h"

#include <array>

namespace ProjectBatchCommands {

namespace {
std::array<Command, 3>& commands() {
    static std::array<Command, 3> installed;
    return installed;
}
} // namespace

void set(Kind kind, Command command) {
    commands()[static_cast<size_t>(kind)] = std::move(command);
}

const Command& get(Kind kind) {
    return commands()[static_cast<size_t>(kind)];
}

} // namespace ProjectBatchCommands
