// pendrimory_pingprobe WINDOW INTERVAL_MS OUT: a measure of the window thread from outside the
// program, by bench/itemdisplay.py beside the loop watch. Every INTERVAL_MS it sends the
// window manager's ping (_NET_WM_PING, a client message) to the program's window WINDOW; Qt
// answers it on the window thread, as it handles the event, by sending it back to the root
// window. Each answer goes to the file OUT as one line "SENT_NS ANSWERED_NS" (CLOCK_MONOTONIC,
// the clock of Python's time.monotonic); a ping still unanswered when the probe is stopped
// (SIGTERM) goes as "SENT_NS -1". The pings carry numbers of their own where a ping carries
// its time, so the window manager's own pings are told apart.
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint32_t kFirstNumber = 0x70000000;   // far from any server time of a short run

volatile std::sig_atomic_t g_stop = 0;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

void writeLine(int out, long long sent, long long answered)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld %lld\n", sent, answered);
    // A lost line only leaves the figures incomplete; the probe goes on.
    const ssize_t written = length > 0 ? write(out, line, static_cast<size_t>(length)) : 0;
    static_cast<void>(written);
}

}

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: pendrimory_pingprobe WINDOW INTERVAL_MS OUT\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const long long interval = std::atoll(argv[2]) * 1'000'000;
    const int out = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (out < 0 || interval <= 0 || xcb_connection_has_error(connection)) {
        std::fputs("pingprobe: no display, or the output file cannot be written\n", stderr);
        return 1;
    }
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    std::signal(SIGINT, [](int) { g_stop = 1; });
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    // Qt sends its answers to the root window, for those who watch its structure (and for the
    // window manager, which redirects its substructure).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");

    std::map<std::uint32_t, long long> waiting;   // number -> sent
    std::uint32_t number = kFirstNumber;
    long long next = monotonicNs();
    const int fd = xcb_get_file_descriptor(connection);
    while (!g_stop && !xcb_connection_has_error(connection)) {
        const long long now = monotonicNs();
        if (now >= next) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = protocols;
            message.data.data32[0] = ping;
            message.data.data32[1] = number;
            message.data.data32[2] = window;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
            xcb_flush(connection);
            waiting[number++] = now;
            next += interval;
            if (next < now)
                next = now + interval;
        }
        pollfd events{fd, POLLIN, 0};
        const long long wait = next - monotonicNs();
        if (poll(&events, 1, wait > 0 ? static_cast<int>((wait + 999'999) / 1'000'000) : 0) < 0 && errno != EINTR)
            break;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const long long answered = monotonicNs();
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                const auto found = waiting.find(message->data.data32[1]);
                if (message->type == protocols && message->data.data32[0] == ping && found != waiting.end()) {
                    writeLine(out, found->second, answered);
                    waiting.erase(found);
                }
            }
            std::free(event);
        }
    }
    for (const auto& [unused, sent] : waiting)
        writeLine(out, sent, -1);
    close(out);
    xcb_disconnect(connection);
    return 0;
}
