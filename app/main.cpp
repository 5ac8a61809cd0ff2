// The waystrike command: play, run, check, map and schema, with the kit's own components.
#include "app/GameCommand.hpp"

int main(int argc, char** argv) { return Waystrike::App::RunGameCommand({}, argc, argv); }
