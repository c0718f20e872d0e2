// Starts a program and times it from process start until its top-level window
// with the given title is viewable on the X display, then closes that window as
// its close box would and reports the program's peak resident memory.
//
//   kettlewise_startup_timer TITLE PROGRAM [ARGUMENTS...]
//
// prints "startup_us N" and "peak_rss_kib N" and exits with 0 when the program
// ended on its own with exit code 0. Events are watched rather than polled, so
// the timing has no polling interval in it (xdotool's --sync waits 0.5 s).

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program. Launch passes it on, so the child sees the same
// environment, DISPLAY included.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Counted from just before the launch, so starting the process and showing the window share the
// same 30 s.
constexpr auto kWindowDeadline = std::chrono::seconds(30);
constexpr auto kExitDeadline = std::chrono::seconds(10);
// Longest sleep without an X event. It bounds how late Wait notices that the program has died or
// that the deadline has passed.
constexpr int kPollMilliseconds = 20;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes over a reply or event that xcb allocated with malloc and leaves to its caller to free. A
// null reply is fine: the pointer is then empty and free is not called.
template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            // xcb_connect returns a connection object even when it fails, and that object still
            // has to be released. The destructor does not run for a constructor that throws.
            xcb_disconnect(connection_);
            throw std::runtime_error("cannot open the X display");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        netWmName_ = Atom("_NET_WM_NAME");
        utf8String_ = Atom("UTF8_STRING");
        wmProtocols_ = Atom("WM_PROTOCOLS");
        wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int FileDescriptor() const { return xcb_get_file_descriptor(connection_); }

    // Top-level windows appear as children of the root before any window
    // manager reparents them; their creation is what tells us to watch them.
    void WatchRoot() { Watch(root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY); }
    void WatchWindow(xcb_window_t window) {
        // Each mask covers one way a window can start to match: it is mapped itself, its title is
        // set or changed, or it becomes viewable because an ancestor such as a frame was mapped,
        // which gives it no map event of its own.
        Watch(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
                          XCB_EVENT_MASK_VISIBILITY_CHANGE);
    }

    // The window created by this event when it is a new top-level window.
    std::optional<xcb_window_t> CreatedTopLevel(const xcb_generic_event_t& event) const {
        // The top bit of response_type only marks events sent by another client, so it is masked
        // off before the comparison. Errors of unchecked requests arrive here with type 0 and are
        // passed over.
        if ((event.response_type & 0x7F) != XCB_CREATE_NOTIFY) {
            return std::nullopt;
        }
        const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        if (created.parent != root_) {
            return std::nullopt;
        }
        return created.window;
    }

    // Does not block: the result is null when no event is waiting. It is also null on a broken
    // connection, which is why Wait tests Broken separately.
    ReplyPointer<xcb_generic_event_t> NextEvent() { return Owned(xcb_poll_for_event(connection_)); }
    bool Broken() { return xcb_connection_has_error(connection_) != 0; }

    bool IsViewable(xcb_window_t window) {
        // A round trip to the server. A window destroyed in the meantime gives a null reply, which
        // counts as not viewable, so stale candidates do no harm.
        const auto attributes = Owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::string Title(xcb_window_t window) {
        std::string title = TextProperty(window, netWmName_, utf8String_);
        // Programs that set only the older WM_NAME are still found. A property that is missing or
        // has another type than the one asked for reads as empty and leads to this fallback.
        return title.empty() ? TextProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
    }

    // What the window manager sends when the user clicks the close box.
    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        // Format 32 makes the server treat the data as 32-bit items, matching the data32 members
        // filled below.
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events that client selected.
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Atom(std::string_view name) {
        // The 0 is only_if_exists: an atom nobody has used yet is created, so a missing name is
        // not a failure and only an error gives a null reply.
        const auto reply = Owned(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        if (!reply) {
            throw std::runtime_error("cannot look up an X atom");
        }
        return reply->atom;
    }

    void Watch(xcb_window_t window, std::uint32_t events) {
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
        // Requests are buffered. Without the flush the server might not start reporting until much
        // later, and events in between would be lost.
        xcb_flush(connection_);
    }

    std::string TextProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        // Counted in 4-byte units, so at most 4096 bytes of a title are read and a longer one is
        // cut there.
        constexpr std::uint32_t kMaxLongs = 1024;
        const auto reply = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, kMaxLongs),
            nullptr));
        if (!reply) {
            return {};
        }
        const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
        // The property value has no terminating zero, so the string is built from its reported
        // length.
        return std::string(text,
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmName_ = 0;
    xcb_atom_t utf8String_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t wmDeleteWindow_ = 0;
};

pid_t Launch(char* arguments[]) {
    pid_t child = 0;
    // Looks the program up in PATH as a shell would. The error number is the return value, not
    // errno. The argument list must end in a null pointer, which the tail of argv does.
    const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments, environ);
    if (error != 0) {
        throw std::runtime_error(std::string("cannot start ") + arguments[0] + ": " +
                                 std::strerror(error));
    }
    return child;
}

struct Ending {
    int status = 0;
    long peakResidentKib = 0;
};

// Checks without blocking whether the child has ended, and reaps it if so. A success consumes the
// exit status, so the same child must not be asked about or killed again afterwards.
std::optional<Ending> EndedChild(pid_t child) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, WNOHANG, &usage) != child) {
        return std::nullopt;
    }
    // Linux gives ru_maxrss in KiB, so it needs no conversion.
    return Ending{status, usage.ru_maxrss};
}

// Follows every new top-level window until one with the title is viewable.
class WindowWatch {
public:
    WindowWatch(Display& display, std::string title) : display_(display), title_(std::move(title)) {
        // Selected on construction, so a watch built before the launch cannot miss the creation of
        // an early window.
        display_.WatchRoot();
    }

    std::optional<xcb_window_t> Wait(pid_t child, Clock::time_point deadline) {
        pollfd descriptor{display_.FileDescriptor(), POLLIN, 0};
        while (Clock::now() < deadline && !display_.Broken()) {
            // Draining comes before the check on the child, so a window that is already up is
            // reported before an exit is considered.
            if (const auto found = Drain()) {
                return found;
            }
            // The child is already reaped here, so this path throws at once and leaves nothing for
            // the caller to kill. An empty result, in contrast, means the child was not seen to
            // end.
            if (EndedChild(child)) {
                throw std::runtime_error("the program ended before its window appeared");
            }
            poll(&descriptor, 1, kPollMilliseconds);
        }
        return std::nullopt;
    }

private:
    // Handles the queued events; any of them may be the one that made the
    // window viewable (its own map or its window manager frame's).
    std::optional<xcb_window_t> Drain() {
        bool anyEvent = false;
        while (const auto event = display_.NextEvent()) {
            anyEvent = true;
            if (const auto created = display_.CreatedTopLevel(*event)) {
                display_.WatchWindow(*created);
                candidates_.push_back(*created);
            }
        }
        // The queue is emptied before the candidates are queried, so a burst of events costs one
        // round of requests. Without any event nothing can have changed, and the server is not
        // asked.
        return anyEvent ? Viewable() : std::nullopt;
    }

    std::optional<xcb_window_t> Viewable() {
        for (const xcb_window_t window : candidates_) {
            // All candidates are checked again each time, because a window may get its title after
            // it is mapped or the other way round. The title is fetched only for viewable windows.
            if (display_.IsViewable(window) && display_.Title(window) == title_) {
                return window;
            }
        }
        return std::nullopt;
    }

    Display& display_;
    std::string title_;
    std::vector<xcb_window_t> candidates_;
};

// Sleeping between checks is harmless here: the startup time has been taken, and the peak memory
// comes from the kernel's accounting at the exit.
Ending AwaitEnd(pid_t child) {
    const Clock::time_point deadline = Clock::now() + kExitDeadline;
    while (Clock::now() < deadline) {
        if (const auto ending = EndedChild(child)) {
            return *ending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGKILL);
    // Collects the killed child so that it does not remain as a zombie.
    waitpid(child, nullptr, 0);
    throw std::runtime_error("the program did not end after its window was closed");
}

int Run(const std::string& title, char* program[]) {
    Display display;
    WindowWatch watch(display, title);
    // The connection, the atoms and the root watch are ready before the clock starts, so their
    // cost stays out of the result.
    const Clock::time_point start = Clock::now();
    const pid_t child = Launch(program);
    const auto window = watch.Wait(child, start + kWindowDeadline);
    if (!window) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        throw std::runtime_error("no viewable window titled \"" + title + "\" appeared");
    }
    // Taken before the close request, so shutting down is not part of the figure.
    const auto startup =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    display.RequestClose(*window);
    const Ending ending = AwaitEnd(child);
    std::printf("startup_us %lld\npeak_rss_kib %ld\n", static_cast<long long>(startup.count()),
                ending.peakResidentKib);
    // WEXITSTATUS means something only after a normal exit, so a death by signal is tested first.
    // The figures are printed in either case; only the exit code differs.
    if (!WIFEXITED(ending.status) || WEXITSTATUS(ending.status) != 0) {
        std::fprintf(stderr, "startup_timer: the program did not end with exit code 0\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    try {
        // argv ends in a null pointer, so argv + 2 is a complete argument list for the program.
        return Run(argv[1], argv + 2);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_timer: %s\n", error.what());
        return 1;
    }
}
