/*
 * Passes the process arguments to Application::Main and returns its result.
 */
#include "App/Common/Application.h"

int main(int argc, char** argv) { return App::Application::Main(argc, argv); }
