// What quitting costs with web requests in flight: the time from asking the
// service to shut down until its worker has joined (the goal: under 100 ms),
// and a DictionaryFile save (a durable atomic replace).
//   build/release/web_bench
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Persistence/DictionaryFile.h"
#include "Platform/Core/Engine.h"
#include "Platform/Services/WebRequests.h"

namespace {

// A port that takes connections (the kernel's backlog) and never answers.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Without a listening port the requests would fail at once and time nothing.
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          ::listen(fd_, 64) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  }
  ~SilentPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return ok_; }
  const std::string& Url() const { return url_; }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::string url_;
};

void BM_ShutdownWithRequestsInFlight(benchmark::State& state) {
  SilentPort port;
  if (!port.Ok()) {
    state.SkipWithError("cannot listen on a loopback port");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Platform::Engine engine;
    std::vector<Platform::WebRequest> requests;
    for (int i = 0; i < state.range(0); ++i) requests.push_back(Platform::WebRequest::Get(port.Url(), 30));
    // Let the worker connect and send.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    state.ResumeTiming();
    Platform::WebRequests::Get().Shutdown();
  }
}
BENCHMARK(BM_ShutdownWithRequestsInFlight)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DictionaryFileSave(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "storygame-bench-dictionary.xml";
  Persistence::DictionaryFile data;
  for (int i = 0; i < state.range(0); ++i)
    data.SetValue("key" + std::to_string(i), "value number " + std::to_string(i));
  for (auto _ : state) data.SaveToFile(file.string());
  std::filesystem::remove(file);
}
BENCHMARK(BM_DictionaryFileSave)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
