// The window tests' program: the real host running one small routine chosen on the
// command line, which reports what it sees on standard output, one line at a time
// ("ready", "key <character> <scan>", "tick", ...), for the test that started it.
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>

#include "game/game.h"
#include "platform/real_host/real_host.h"
#include "tests/host/probe/test_picture.h"

namespace {

using platform::Layer;

void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

// Reports every stored key code, and a tick every 50 ms while the game runs (a hold
// stops the ticks: the statement check does not return).
[[noreturn]] void report_keys(Layer& layer) {
  std::uint64_t last_tick = layer.host().process_ms();
  for (;;) {
    layer.after_statement(10);
    if (const auto code = layer.keyboard().take_key()) say("key %u %u", code->character, code->scan);
    const std::uint64_t now = layer.host().process_ms();
    if (now - last_tick >= 50) {
      say("tick");
      last_tick = now;
    }
    layer.host().sleep_ms(5);
  }
}

const std::map<std::string, std::function<void(Layer&)>> kScenarios = {
    {"picture",
     [](Layer& layer) {
       host_probe::draw_test_picture(layer);
       char folder[4096] = {};
       if (getcwd(folder, sizeof folder - 1) != nullptr) say("cwd %s", folder);
       say("ready");
       for (;;) {
         layer.wait_for_key_or_seconds();
         layer.after_statement(20);
       }
     }},
    {"keys",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       report_keys(layer);
     }},
    {"wait",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       for (;;) {
         layer.wait_for_key_or_seconds();
         layer.after_statement(30);
         say("woke");
       }
     }},
    {"busy",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       for (;;) {
         layer.read_key();
         layer.after_statement(40);
       }
     }},
    {"hold",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       for (;;) {
         layer.play_melody("o3abccdgaaabcg");
         layer.after_statement(50);
       }
     }},
    {"dialog",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       layer.runtime().raise_error(platform::kIllegalFunctionCall);
       layer.after_statement(42);
       say("continued");
       report_keys(layer);
     }},
    {"critical",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       std::raise(SIGFPE);
       say("survived");
     }},
    {"tone",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       layer.play_tone(440, 18.2);  // one second
       say("played");
       layer.host().sleep_ms(1500);
       say("done");
     }},
    {"fault",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       throw std::bad_alloc();
     }},
    {"end",
     [](Layer& layer) {
       host_probe::draw_test_picture(layer);
       say("ready");
       layer.end_program();
     }},
    {"line",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       std::string line;
       layer.input_line_into_variables(line);
       layer.after_statement(60);
       say("line %s", line.c_str());
     }},
    // Draws and polls as the battle does, so a frame is published at every poll (also while
    // the window closes), and says how many rounds it has made every 100 ms; a key that
    // stores a code ends the rounds and shows the test picture.
    {"drawing",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       unsigned long long rounds = 0;
       std::uint64_t last_report = layer.host().process_ms();
       for (bool key = false; !key; ++rounds) {
         layer.draw_line(0, 0, 639, 0, static_cast<float>(1 + rounds % 15));
         key = !layer.read_key().empty();
         layer.after_statement(65);
         const std::uint64_t now = layer.host().process_ms();
         if (now - last_report >= 100) {
           say("rounds %llu", rounds);
           last_report = now;
         }
       }
       host_probe::draw_test_picture(layer);
       say("final");
       for (;;) {
         layer.wait_for_key_or_seconds();
         layer.after_statement(66);
       }
     }},
    // One statement that never ends: only a second stop signal ends the program.
    {"stuck",
     [](Layer& layer) {
       layer.set_screen_mode(9);
       say("ready");
       for (;;) layer.host().sleep_ms(100);
     }},
    {"game",
     [](Layer& layer) {
       say("ready");
       game::run_game(layer);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  platform::RealHost host(argc, argv);
  const auto scenario = argc > 1 ? kScenarios.find(argv[1]) : kScenarios.end();
  if (scenario == kScenarios.end()) {
    std::fprintf(stderr, "usage: host_probe picture|keys|wait|busy|hold|dialog|critical|tone|fault|end|line|drawing|stuck|game\n");
    return 2;
  }
  return host.run(scenario->second);
}
