// What any X client sees of a window of another program as it is shown: its top-level frame,
// mapped or not, and where, and its opacity, event by event in the server's order.
#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace frame_account {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> owned(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

// Every top-level window (a frame of KWin's, or a window of the game before it is framed),
// and every window's opacity, as the events on a connection of the test's own tell them, in
// the server's order. A window is seen while its top-level frame is mapped and it is not
// wholly transparent. The test learns of a window from its CreateNotify and reads its opacity
// then: a frame's state from before that read, by the server's sequence, has an opacity the
// test cannot tell, and is counted apart rather than guessed.
class ServerAccount
{
public:
    ServerAccount()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        opacityAtom = internAtom("_NET_WM_WINDOW_OPACITY");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    ~ServerAccount() { xcb_disconnect(c); }

    bool connected() const { return !xcb_connection_has_error(c); }

    // Reads every event that has come, and checks each new state of the board's frame.
    void readEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            take(event);
            const uint32_t at = event->full_sequence;
            std::free(event);
            if (board)
                checkState(frameAt(at), opacityAt(at));
        }
    }

    // The game's board, once known: the states recorded so far are checked now, those to
    // come as they come.
    void watch(xcb_window_t window, const QRect &allowed, QPoint centred)
    {
        board = window;
        allowedOutput = allowed;
        centredAt = centred;
        boardFrame = topLevelOf(board);
        for (const Frame &state : history.value(boardFrame))
            checkState(state, opacityAt(state.sequence));
        for (const Opacity &o : opacityHistory.value(board))
            checkState(frameAt(o.sequence), opacityAt(o.sequence));
    }

    bool seenCentred() const
    {
        return board && frameAt(UINT32_MAX).mapped && opacityAt(UINT32_MAX) == Seen::Opaque
                && clientCorner() == centredAt;
    }

    QStringList seenElsewhere, maybeSeenElsewhere;

private:
    enum class Seen { Transparent, Opaque, Untold };
    struct Frame
    {
        bool mapped = false;
        QRect rect;
        uint32_t sequence = 0;
    };
    struct Opacity
    {
        uint32_t sequence;
        bool transparent;
    };

    xcb_atom_t internAtom(const char *name)
    {
        const auto reply = owned(xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void take(const xcb_generic_event_t *event)
    {
        const uint32_t at = event->full_sequence;
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            // Listen first, then read: no change is lost in between.
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &mask);
            readOpacity(e->window);
            record(e->window, at,
                    [&](Frame &f) { f.rect = QRect(e->x, e->y, e->width, e->height); });
            break;
        }
        case XCB_MAP_NOTIFY:
            record(reinterpret_cast<const xcb_map_notify_event_t *>(event)->window, at,
                    [](Frame &f) { f.mapped = true; });
            break;
        case XCB_UNMAP_NOTIFY:
            record(reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window, at,
                    [](Frame &f) { f.mapped = false; });
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (e->event == root)
                record(e->window, at,
                        [&](Frame &f) { f.rect = QRect(e->x, e->y, e->width, e->height); });
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (e->atom == opacityAtom)
                opacityHistory[e->window].append(
                        { at, e->state == XCB_PROPERTY_NEW_VALUE && isTransparentNow(e->window) });
            break;
        }
        }
    }

    template <typename Change> void record(xcb_window_t window, uint32_t at, Change change)
    {
        Frame frame = history.value(window).isEmpty() ? Frame() : history[window].last();
        change(frame);
        frame.sequence = at;
        history[window].append(frame);
    }

    // The reply tells the opacity as the server had it when it read the request: every event
    // from then on carries that request's sequence or a later one.
    void readOpacity(xcb_window_t window)
    {
        const xcb_get_property_cookie_t cookie =
                xcb_get_property(c, 0, window, opacityAtom, XCB_ATOM_CARDINAL, 0, 1);
        const auto reply = owned(xcb_get_property_reply(c, cookie, nullptr));
        firstRead[window] = cookie.sequence;
        opacityHistory[window].append({ cookie.sequence, isTransparent(reply.get()) });
    }

    bool isTransparentNow(xcb_window_t window)
    {
        const auto reply = owned(xcb_get_property_reply(
                c, xcb_get_property(c, 0, window, opacityAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        return isTransparent(reply.get());
    }

    static bool isTransparent(xcb_get_property_reply_t *reply)
    {
        return reply && xcb_get_property_value_length(reply) == 4
                && *static_cast<const uint32_t *>(xcb_get_property_value(reply)) == 0;
    }

    Seen opacityAt(uint32_t at) const
    {
        if (!firstRead.contains(board) || at < firstRead.value(board))
            return Seen::Untold;
        bool transparent = false;
        for (const Opacity &o : opacityHistory.value(board))
            if (o.sequence <= at)
                transparent = o.transparent;
        return transparent ? Seen::Transparent : Seen::Opaque;
    }

    Frame frameAt(uint32_t at) const
    {
        Frame state;
        for (const Frame &f : history.value(boardFrame))
            if (f.sequence <= at)
                state = f;
        return state;
    }

    void checkState(const Frame &state, Seen seen)
    {
        if (!state.mapped || seen == Seen::Transparent || allowedOutput.contains(state.rect))
            return;
        const QString where = QStringLiteral("%1x%2+%3+%4")
                                      .arg(state.rect.width())
                                      .arg(state.rect.height())
                                      .arg(state.rect.x())
                                      .arg(state.rect.y());
        (seen == Seen::Opaque ? seenElsewhere : maybeSeenElsewhere) << where;
    }

    xcb_window_t topLevelOf(xcb_window_t window)
    {
        for (int level = 0; level < 8; ++level) {
            const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
            if (!tree || tree->parent == root)
                return window;
            window = tree->parent;
        }
        return window;
    }

    QPoint clientCorner() const
    {
        const auto reply = owned(xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, board, root, 0, 0), nullptr));
        return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
    }

    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t opacityAtom = 0;
    QHash<xcb_window_t, QList<Frame>> history;
    QHash<xcb_window_t, QList<Opacity>> opacityHistory;
    QHash<xcb_window_t, uint32_t> firstRead;
    xcb_window_t board = 0, boardFrame = 0;
    QRect allowedOutput;
    QPoint centredAt;
};

} // namespace frame_account
