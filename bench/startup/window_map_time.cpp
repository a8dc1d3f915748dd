// Times window programs from exec to their first mapped window on the X
// display, run in turn round after round so that the machine's load falls
// on all alike; prints per program the median time, its CPU time and peak
// memory up to that point, and the ratios to the first program.
//
// Usage: window_map_time RUNS PROGRAM [PROGRAM...]
// Each program runs with no arguments and is stopped (SIGTERM) once its
// window is mapped. Run it on a display of its own (scripts/with-xvfb.sh).
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double mapMs = 0;   // exec to the first MapNotify of a window on the root
  double cpuMs = 0;   // user and system time of the whole run
  double rssKiB = 0;  // peak resident memory of the whole run
};

// Waits for the next MapNotify among the root window's children, or for
// the child to end; false when it ended first.
bool WaitForMap(xcb_connection_t* x, pid_t child) {
  for (;;) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x),
                                                                     &std::free);
    if (event) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) return true;
      continue;
    }
    if (xcb_connection_has_error(x)) return false;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return false;
    struct timespec pause {
      0, 100000
    };  // 0.1 ms
    nanosleep(&pause, nullptr);
  }
}

// Drops the events left from a run (the window's unmapping and the like),
// after a round trip that makes sure the server has sent them.
void Drain(xcb_connection_t* x) {
  xcb_flush(x);
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
}

// One run of the program: spawned, timed to its window's map, stopped.
Sample RunOnce(xcb_connection_t* x, const std::string& program) {
  Drain(x);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  if (!WaitForMap(x, child)) {
    std::fprintf(stderr, "%s ended before showing a window\n", program.c_str());
    std::exit(1);
  }
  Sample sample;
  sample.mapMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kill(child, SIGTERM);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  sample.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  sample.rssKiB = static_cast<double>(usage.ru_maxrss);
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [PROGRAM...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::vector<std::string> programs(argv + 2, argv + argc);
  int screenNumber = 0;
  xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  std::vector<std::vector<Sample>> samples(programs.size());
  for (const std::string& program : programs) RunOnce(x, program);  // warm the caches
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      const std::size_t p = (i + static_cast<std::size_t>(round)) % programs.size();
      samples[p].push_back(RunOnce(x, programs[p]));
    }
  }

  double loads[3] = {0, 0, 0};
  getloadavg(loads, 3);
  std::printf("%d interleaved runs each, exec to the mapped window; load average %.2f %.2f %.2f\n",
              runs, loads[0], loads[1], loads[2]);
  std::vector<double> map0, cpu0, rss0;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> map, cpu, rss;
    for (const Sample& s : samples[p]) {
      map.push_back(s.mapMs);
      cpu.push_back(s.cpuMs);
      rss.push_back(s.rssKiB);
    }
    if (p == 0) map0 = map, cpu0 = cpu, rss0 = rss;
    std::printf("  %-40s map %7.2f ms (%.3fx)  CPU %7.2f ms (%.3fx)  RSS %7.0f KiB (%.3fx)\n",
                programs[p].c_str(), Median(map), Median(map) / Median(map0), Median(cpu),
                Median(cpu) / Median(cpu0), Median(rss), Median(rss) / Median(rss0));
  }
  xcb_disconnect(x);
  return 0;
}
