#include "app/gtk/TorvaneApp.h"

int main(int argc, char** argv) { return RunBrowser(argc, argv); }
