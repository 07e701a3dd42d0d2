#pragma once
// Runs a built program as a user would and captures what it wrote.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct ProgramResult {
    std::string out;  // standard output
    std::string err;  // standard error
    int status = -1;  // exit status, or -1 when the program did not exit normally
};

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Writes `contents` to the file at `path`, replacing it. A test cannot go on without its input.
inline void write_file(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// A temporary folder of the test's own, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/draw-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Starts `program` in `folder` with standard output and standard error sent to the given files
// (the same file for a merged capture; no file closes standard error) and returns its process id
// for the caller to wait for. The program starts with every signal at its default action, as an
// interactive shell starts it, however the test itself was started (a background job of a script
// ignores SIGINT), except `ignored_signals`, ignored as under nohup. A `file_size_limit` makes
// every write past that many bytes of a file fail, as a full disk would, even for root.
inline pid_t start_program(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& folder, const std::string& out_path,
                           const std::string& err_path,
                           const std::vector<int>& ignored_signals = {},
                           rlim_t file_size_limit = RLIM_INFINITY)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        // A test that is stopped from outside, by its time limit, takes its programs with it, so
        // that no run left without limits goes on filling the disk.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = err_path.empty()      ? -1
                  : err_path == out_path ? dup(out)
                                         : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        rlimit file_size = {file_size_limit, file_size_limit};
        if (out < 0 || (err < 0 && !err_path.empty()) || in < 0 || chdir(folder.c_str()) != 0 ||
            (file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &file_size) != 0))
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        if (err < 0)
            close(2);
        else
            dup2(err, 2);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int signal_number = 1; signal_number < NSIG; ++signal_number)
            signal(signal_number, SIG_DFL);
        for (int signal_number : ignored_signals)
            signal(signal_number, SIG_IGN);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// The exit status in a status from waitpid, or -1 when the program did not exit normally.
inline int exit_status_of(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// Starts `program` as start_program does and returns its exit status, or -1.
inline int spawn_and_wait(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder, const std::string& out_path,
                          const std::string& err_path)
{
    pid_t child = start_program(program, arguments, folder, out_path, err_path);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    return exit_status_of(wait_status);
}

// Runs `program` with `arguments` in `folder`. Standard output goes to `stdout_path` when one is
// given (a file, /dev/full, ...), else it is captured like standard error.
inline ProgramResult run_program(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& folder = ".",
                                 const std::string& stdout_path = "")
{
    TemporaryFolder capture;
    std::string out_path = stdout_path.empty() ? capture.file("stdout") : stdout_path;
    std::string err_path = capture.file("stderr");
    ProgramResult result;
    result.status = spawn_and_wait(program, arguments, folder, out_path, err_path);
    result.out = stdout_path.empty() ? read_file(out_path) : "";
    result.err = read_file(err_path);
    return result;
}

// Runs `program` with both output streams into one file, as `2>&1 >file` would.
inline std::string run_program_merged(const std::string& program,
                                      const std::vector<std::string>& arguments)
{
    TemporaryFolder capture;
    std::string path = capture.file("output");
    spawn_and_wait(program, arguments, ".", path, path);
    return read_file(path);
}
