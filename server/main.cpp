// torvane-listd: serves the site list to Torvane browsers, and the static
// pages (start page, error page, demo sites) around it.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "AccessLog.h"
#include "ListServer.h"
#include "ListdOptions.h"

namespace {

// Every open connection holds a descriptor; let the server use all the
// descriptors the administrator allows, not just the conservative default.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseListdOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "torvane-listd: %s\n%s", error.c_str(), ListdUsage().c_str());
    return 2;
  }
  if (options->showHelp) {
    std::fputs(ListdUsage().c_str(), stdout);
    return 0;
  }
  // The stop signals are taken by one waiting thread, never by a worker in
  // the middle of a request; block them before any thread starts.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  RaiseDescriptorLimit();

  AccessLog log(stdout);
  ListServer server(*options, log);
  if (!server.Start(error)) {
    std::fprintf(stderr, "torvane-listd: %s\n", error.c_str());
    return 1;
  }
  const bool ipv6 = options->host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + options->host + "]" : options->host;
  log.Note("listening on http://" + host + ":" + std::to_string(server.Port()) + "/");

  std::thread stopper([&server, signals] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  });
  const bool served = server.Serve();
  // Wakes the waiting thread when serving ended for another reason.
  ::kill(::getpid(), SIGTERM);
  stopper.join();
  log.Note(served ? "stopped" : "stopped after an error");
  return served ? 0 : 1;
}
