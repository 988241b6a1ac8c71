#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A program of this build run as a child process, the way a user runs it:
// its standard output and error are collected as they come.
class ChildProcess {
 public:
  // Starts argv[0] (a path) with the given arguments in directory cwd
  // (empty: the current one). extraEnv entries ("NAME=value") are added to
  // or replace the test's own environment.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& cwd = {},
               const std::vector<std::string>& extraEnv = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits until standard output holds text (true) or the process ended or
  // the time ran out (false).
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
  // Sends the signal and waits for the end; the exit status, or 128 + signal
  // number when a signal ended it, or -1 when it did not end within limit.
  int Stop(int signal, std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Waits for the process to end by itself; the status as for Stop().
  int Wait(std::chrono::milliseconds limit = std::chrono::seconds(120));

  std::string Out();
  std::string Err();

 private:
  void Collect(int fd, std::string& into);

  int m_pid = -1;
  int m_status = -1;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::string m_out;
  std::string m_err;
  bool m_outClosed = false;
  std::thread m_outReader;
  std::thread m_errReader;
};

// Runs a program to its end; its exit status and output.
struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};
ProcessResult RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& cwd = {},
                       const std::vector<std::string>& extraEnv = {});
