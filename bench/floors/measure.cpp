// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one command and writes what it cost to a file: CPU seconds (user plus
// system, to the microsecond), elapsed milliseconds and peak resident
// kilobytes. GNU time counts CPU in hundredths of a second, which hides the
// floors of the small files; this takes the child's own resource use.
//
//   corvina_measure OUT CMD [ARGS...]
//
// The command's output goes to /dev/null, its error output to OUT.err.
// Exits with the command's exit code (125 when it could not be started).

#include <cstdio>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "corvina_measure OUT CMD [ARGS...]\n");
        return 2;
    }
    const std::string fehlerDatei = std::string(argv[1]) + ".err";
    timespec t0{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 125;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        const int err = open(fehlerDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null < 0 || err < 0 || dup2(null, 1) < 0 || dup2(err, 2) < 0) {
            _exit(125);
        }
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(125);
    }
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) {
        std::perror("wait4");
        return 125;
    }
    timespec t1{};
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const double cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    const double wall =
        static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e3 + static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e6;
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 125;
    }
    std::fprintf(out, "%.4f %.0f %ld\n", cpu, wall, use.ru_maxrss);
    std::fclose(out);
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
