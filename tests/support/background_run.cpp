// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/background_run.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/process.h"

namespace spud::testing {

namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Whether the mask of caught signals in /proc/PID/status includes `signal`.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1ull;
    }
    return false;
}
}  // namespace

BackgroundRun::BackgroundRun(const std::string& args)
    : outputFile_(std::filesystem::temp_directory_path() /
                  ("spud-background-" + std::to_string(getpid()) + "-" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                   ".out")) {
    const std::string command =
        "exec " + std::string(SPUD_BINARY) + " " + args + " >'" + outputFile_.string() + "' 2>&1";
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

BackgroundRun::~BackgroundRun() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(outputFile_, ec);
}

bool BackgroundRun::waitUntilCatching(int signal, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (catches(pid_, signal)) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

bool BackgroundRun::waitUntilBlocked(double seconds) const {
    const std::string proc = "/proc/" + std::to_string(pid_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Seen blocked a few polls in a row: not a passing read of some other file.
    constexpr int kPollsInARow = 3;
    int inARow = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string call = firstLine(proc + "/syscall");
        const std::string wait = firstLine(proc + "/wchan");
        const bool blocked = call.rfind(std::to_string(SYS_openat) + " ", 0) == 0 ||
                             call.rfind(std::to_string(SYS_read) + " ", 0) == 0 ||
                             wait == "wait_for_partner" || wait == "pipe_read";
        inARow = blocked && catches(pid_, SIGTERM) ? inARow + 1 : 0;
        if (inARow == kPollsInARow) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

std::optional<ProcessEnd> BackgroundRun::waitForEnd(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            if (WIFEXITED(status)) return ProcessEnd{true, WEXITSTATUS(status), 0};
            return ProcessEnd{false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string BackgroundRun::output() const {
    return readFile(outputFile_);
}

}  // namespace spud::testing
