/*
 * Asks the bot for a move each frame and returns it as one command, or none.
 */
#include "soak/BotDriver.h"

std::vector<SimCommand> BotDriver::CommandsFor(const Engine& engine, long frame) {
    const std::optional<std::string> move = bot.Look(engine);
    if (!move) {
        return {};
    }
    SimCommand command = SimCommand::Of(SimCommand::Kind::Cmd, *move);
    command.frame = frame;
    return {command};
}
