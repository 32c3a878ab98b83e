/* x_keytime WID KEY [QUIET_MS] [TIMEOUT_S]
 *
 * Presses KEY ("ctrl+v", "BackSpace", "5", "End"...) by XTest, the keyboard
 * focus being in window WID, and prints, in milliseconds after the key, when
 * the window was first redrawn and when its drawing settled (no drawing for
 * QUIET_MS, 300 unless given): "first_redraw_ms=.. settled_ms=..", -1 for a
 * window not redrawn within TIMEOUT_S (60).
 *
 * Drawing is seen through the DAMAGE extension, as bench/startup/x_watch.c
 * sees it.
 */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: x_keytime WID KEY [QUIET_MS] [TIMEOUT_S]\n");
    return 2;
  }
  const Window window = strtoul(argv[1], NULL, 0);
  const double quiet_ms = argc > 3 ? atof(argv[3]) : 300;
  const double timeout_ms = (argc > 4 ? atof(argv[4]) : 60) * 1000;
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 2;
  int damage_base, error_base;
  if (!XDamageQueryExtension(dpy, &damage_base, &error_base)) return 2;
  const Damage damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
  XSync(dpy, False);
  XDamageSubtract(dpy, damage, None, None);
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
  }

  /* "ctrl+shift+v": the modifiers pressed first, released last. */
  char keys[256];
  snprintf(keys, sizeof keys, "%s", argv[2]);
  KeyCode modifiers[4];
  int modifier_count = 0;
  char* key = keys;
  for (char* plus; (plus = strchr(key, '+')) != NULL && modifier_count < 4; key = plus + 1) {
    *plus = 0;
    const char* name = !strcmp(key, "ctrl") ? "Control_L" : !strcmp(key, "shift") ? "Shift_L" : key;
    modifiers[modifier_count++] = XKeysymToKeycode(dpy, XStringToKeysym(name));
  }
  const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key));
  for (int i = 0; i < modifier_count; ++i) XTestFakeKeyEvent(dpy, modifiers[i], True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  for (int i = modifier_count - 1; i >= 0; --i) XTestFakeKeyEvent(dpy, modifiers[i], False, CurrentTime);
  XFlush(dpy);

  const double start = now_ms();
  double first = -1, last = -1;
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == damage_base + XDamageNotify) {
        XDamageSubtract(dpy, damage, None, None);
        last = now_ms() - start;
        if (first < 0) first = last;
      }
    }
    const double elapsed = now_ms() - start;
    if ((first >= 0 && elapsed - last >= quiet_ms) || elapsed > timeout_ms) break;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, 10);
  }
  printf("first_redraw_ms=%.1f settled_ms=%.1f\n", first, last);
  return 0;
}
