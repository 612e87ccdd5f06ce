// `screenshot FILE`: a PNG of the frame as it stands, drawn by the run's
// backend (offscreen in headless runs). It runs no frame.
#include <string>

#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Backend/FrameDriver.h"

namespace Platform {

namespace {

const bool registered = [] {
  ScriptRunner::RegisterCommand("screenshot", [](std::string_view argument) {
    if (argument.empty()) return ScriptRunner::Error("screenshot needs a file name such as shot.png");
    std::string file(argument);
    return ScriptRunner::Runs([file](ScriptContext& ctx) {
      std::string error;
      if (!ctx.driver().backend().SaveScreenshot(file, error)) return CommandResult::Fail("screenshot: " + error);
      return CommandResult::Ok();
    });
  });
  return true;
}();

}  // namespace

}  // namespace Platform
