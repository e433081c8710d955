// The game executable.

#include "game_app.h"
#include "game_options.h"

// With an ExitRequest the process ends before a GameApp is built; otherwise Run gives the status.
int main(int argc, char** argv) {
  auto parsed = Thief::ParseGameOptions(argc, argv);
  if (auto* exit = std::get_if<Thief::ExitRequest>(&parsed)) return exit->code;
  Thief::GameApp game(std::get<Thief::GameOptions>(parsed));
  return game.Run();
}
