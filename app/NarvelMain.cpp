/*
 * Hands the command-line arguments to the application object, then runs it.
 */
#include "app/Narvel.h"

int main(int argc, char** argv) {
  theApp.SetCommandLine(argc, argv);
  return theApp.Run();
}
