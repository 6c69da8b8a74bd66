#include "screen/command_input.h"

// Placeholder until command input lands.
void PollCommand(CommandCode& code, std::int8_t&, std::int8_t&, std::int8_t&, std::int8_t&) {
  code = NoCommand;
}
