/*
 * Hands the command line to Main::run and makes its result the exit code.
 */
#include "Main.h"

int main(int argc, char** argv) { return Main::run(argc, argv); }
