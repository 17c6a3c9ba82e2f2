// The real game's window taken away by another X client: destroyed, or its
// connection killed. Either ends the game as closing the window does, so
// the progress is stored. Runs on the display in DISPLAY, or on an Xvfb of
// its own when there is none; skipped where neither exists.
#include <gtest/gtest.h>

#ifdef GAME_TEST_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int out_fd = -1) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_addopen(&acts, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (out_fd >= 0) posix_spawn_file_actions_adddup2(&acts, out_fd, STDOUT_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &acts, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acts);
    return pid;
}

// The exit status, or -1 when it did not exit by itself within `secs`.
int wait_exit(pid_t pid, double secs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(secs);
    while (std::chrono::steady_clock::now() < until) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// The display to use: DISPLAY, else a fresh Xvfb (its pid kept to stop it).
struct XServer {
    std::string name;
    pid_t xvfb = -1;
    XServer() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name = d;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        // -displayfd: the server picks a free number and writes it there.
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                     {});
        close(fds[1]);
        if (xvfb < 0) {
            close(fds[0]);
            return;
        }
        std::string num;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') num += c;
        close(fds[0]);
        if (!num.empty()) name = ":" + num;
    }
    ~XServer() {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
    }
};

// The window whose _NET_WM_PID is `pid`, under `under` (a window manager
// may have put it inside a frame of its own).
Window window_of(::Display* x, pid_t pid, Window under = 0, int depth = 0) {
    const Atom wm_pid = XInternAtom(x, "_NET_WM_PID", True);
    if (wm_pid == None || depth > 3) return 0;
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(x, under ? under : DefaultRootWindow(x), &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, kids[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = kids[i];
        if (data) XFree(data);
        if (!found) found = window_of(x, pid, kids[i], depth + 1);
    }
    if (kids) XFree(kids);
    return found;
}

struct Loss {
    const char* what;
    bool kill_client;   // the connection goes, not only the window
};

class LostWindow : public ::testing::TestWithParam<Loss> {};

TEST_P(LostWindow, EndsTheGameWithItsProgressStored) {
    XServer server;
    if (server.name.empty()) GTEST_SKIP() << "no X display and no Xvfb";
    ::Display* x = XOpenDisplay(server.name.c_str());
    if (!x) GTEST_SKIP() << "cannot open " << server.name;

    const fs::path data = fs::temp_directory_path() / ("lost_window_" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const int quiet = open("/dev/null", O_WRONLY);
    // The test's own environment (sanitizer options and all), but the game
    // picks its video driver and renderer as a player's would.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool ours = false;
        for (const char* k : {"DISPLAY=", "XDG_DATA_HOME=", "SDL_VIDEODRIVER=", "SDL_RENDER_DRIVER=", "SDL_AUDIODRIVER="})
            ours = ours || v.rfind(k, 0) == 0;
        if (!ours) env.push_back(v);
    }
    for (const std::string& v : {"DISPLAY=" + server.name, "XDG_DATA_HOME=" + data.string(), std::string("SDL_AUDIODRIVER=dummy")})
        env.push_back(v);
    const pid_t game = spawn({GAME_PATH}, env, quiet);
    close(quiet);
    ASSERT_GT(game, 0);

    Window w = 0;
    for (int i = 0; i < 1000 && !w; ++i) {
        w = window_of(x, game);
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(w, 0u) << "the game showed no window";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));   // the menu drawn, its music going
    if (GetParam().kill_client) XKillClient(x, w);
    else XDestroyWindow(x, w);
    XSync(x, False);

    EXPECT_EQ(wait_exit(game, 20), 0) << "the game did not end by itself, or failed";
    EXPECT_TRUE(fs::exists(data / "cube-cadence" / "GAMEX.sav")) << "the game ended without storing its progress";
    XCloseDisplay(x);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(ByAnotherClient, LostWindow,
                         ::testing::Values(Loss{"Destroyed", false}, Loss{"ConnectionKilled", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

#endif
