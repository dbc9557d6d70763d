// A screen reader's ear, for the tests: listens on the accessibility bus of
// the session (libatspi, as screen readers do) and prints each event it
// hears, one a line, fields separated by tabs:
//
//   event <type> <detail1> <role> <name> <description> <states> <path>
//
// <states> holds "focused", "selected", "showing" as the object has them at
// the time of the event; the object is asked afresh for each event, the way
// a screen reader asks the object an event names. An object that no longer
// answers gives "!gone" as its role. Tabs, newlines and backslashes in texts
// are written \t, \n and \\.
//
// Arguments: the event types to listen for (as atspi_event_listener_register
// takes them). "ready" is printed once every listener is registered with the
// registry. The listener ends when its standard input closes.
#include <atspi/atspi.h>
#include <glib-unix.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static GMainLoop* loop;

static void PrintField(const char* text) {
  putchar('\t');
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '\t': fputs("\\t", stdout); break;
      case '\n': fputs("\\n", stdout); break;
      case '\\': fputs("\\\\", stdout); break;
      default: putchar(*p);
    }
  }
}

static void OnEvent(AtspiEvent* event, void* data) {
  (void)data;
  AtspiAccessible* source = event->source;
  char detail[32];
  snprintf(detail, sizeof detail, "%d", event->detail1);
  fputs("event", stdout);
  PrintField(event->type);
  PrintField(detail);
  if (source == nullptr) {
    PrintField("!none");
    fputs("\t\t\t\t\n", stdout);
    fflush(stdout);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
    return;
  }
  // What libatspi kept from earlier questions may be stale: ask again.
  atspi_accessible_clear_cache(source);
  GError* error = nullptr;
  gchar* role = atspi_accessible_get_role_name(source, &error);
  if (error != nullptr) {
    g_clear_error(&error);
    PrintField("!gone");
    PrintField("");
    PrintField("");
    PrintField("");
  } else {
    gchar* name = atspi_accessible_get_name(source, &error);
    g_clear_error(&error);
    gchar* description = atspi_accessible_get_description(source, &error);
    g_clear_error(&error);
    AtspiStateSet* states = atspi_accessible_get_state_set(source);
    GString* flags = g_string_new("");
    if (states != nullptr) {
      if (atspi_state_set_contains(states, ATSPI_STATE_FOCUSED)) g_string_append(flags, "focused ");
      if (atspi_state_set_contains(states, ATSPI_STATE_SELECTED)) g_string_append(flags, "selected ");
      if (atspi_state_set_contains(states, ATSPI_STATE_SHOWING)) g_string_append(flags, "showing ");
      g_object_unref(states);
    }
    if (flags->len > 0) g_string_truncate(flags, flags->len - 1);
    PrintField(role);
    PrintField(name);
    PrintField(description);
    PrintField(flags->str);
    g_string_free(flags, TRUE);
    g_free(name);
    g_free(description);
  }
  g_free(role);
  PrintField(ATSPI_OBJECT(source)->path);
  putchar('\n');
  fflush(stdout);
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

static gboolean OnInput(gint fd, GIOCondition condition, gpointer data) {
  (void)condition;
  (void)data;
  char buffer[256];
  if (read(fd, buffer, sizeof buffer) > 0) return G_SOURCE_CONTINUE;
  g_main_loop_quit(loop);
  return G_SOURCE_REMOVE;
}

int main(int argc, char** argv) {
  if (atspi_init() < 0) {
    fprintf(stderr, "atspi_listener: no accessibility bus\n");
    return 2;
  }
  // The application under test answers from its own event loop, which a
  // busy test may hold up for a while.
  atspi_set_timeout(20000, 20000);
  AtspiEventListener* listener = atspi_event_listener_new(OnEvent, nullptr, nullptr);
  for (int i = 1; i < argc; ++i) {
    GError* error = nullptr;
    if (!atspi_event_listener_register(listener, argv[i], &error)) {
      fprintf(stderr, "atspi_listener: cannot listen for %s: %s\n", argv[i], error ? error->message : "?");
      return 2;
    }
  }
  puts("ready");
  fflush(stdout);
  loop = g_main_loop_new(nullptr, FALSE);
  g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, nullptr);
  g_main_loop_run(loop);
  return 0;
}
