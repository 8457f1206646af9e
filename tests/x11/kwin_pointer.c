/* Puts KWin's pointer at a point of its global space, as a player's hand would: through
 * KWin's fake-input protocol, which a session with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 lets
 * any client use. Usage: kwin_pointer X Y. Ends once KWin has handled the motion. */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input *fake_input;

static void on_global(void *data, struct wl_registry *registry, uint32_t name,
        const char *interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3);
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { on_global, on_global_remove };

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: kwin_pointer X Y\n");
        return 2;
    }
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "kwin_pointer: the compositor offers no fake input of version 3\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "klurva tests", "moves the pointer");
    org_kde_kwin_fake_input_pointer_motion_absolute(
            fake_input, wl_fixed_from_double(atof(argv[1])), wl_fixed_from_double(atof(argv[2])));
    /* The round trip returns once KWin has read both requests, and it handles them in order. */
    int ok = wl_display_roundtrip(display) >= 0;
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return ok ? 0 : 1;
}
