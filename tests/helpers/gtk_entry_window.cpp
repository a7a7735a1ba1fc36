// A tiny GTK 3 window with a normal and a password entry, driven by the integration tests.
//
// Arguments: "--geometry WxH+X+Y" asks for the window's size and place; "--entries-at-bottom"
// puts the entries at the bottom of the window instead of its top; "--title T" names it.
// Commands, one per line on standard input: "focus normal", "focus password", "clear" (empties
// both entries, then reports "cleared"), "geometry" (reports where things are), "quit".
// Reports, one per line on standard output: "key <name>" for every key press the window gets
// (the GDK key name, "k", "K", "Control_L"), "focus <entry>" when an entry takes the focus,
// "text <entry> <text>" whenever an entry's text changes (the password entry reports only its
// length, as "text password <n>"), and for "geometry" the lines "entry normal X Y W H" and
// "frame X Y W H" in root coordinates (the normal entry; the window with its decoration),
// "window <X window id> X Y" (the window's own area and where it begins on the root) and
// "pid <n>". The text cursor does not blink, so the window's pixels hold still.

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

static GtkWidget *normal_entry;
static GtkWidget *password_entry;
static char normal_name[] = "normal";
static char password_name[] = "password";

static void report(const char *line)
{
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

static gboolean on_key_press(GtkWidget *widget, GdkEventKey *event, gpointer data)
{
    (void)widget;
    (void)data;
    const char *name = gdk_keyval_name(event->keyval);
    char line[96];
    snprintf(line, sizeof line, "key %s", name ? name : "?");
    report(line);
    return FALSE;
}

static gboolean on_focus_in(GtkWidget *widget, GdkEvent *event, gpointer name)
{
    (void)widget;
    (void)event;
    char line[64];
    snprintf(line, sizeof line, "focus %s", static_cast<const char *>(name));
    report(line);
    return FALSE;
}

static void on_changed(GtkEditable *editable, gpointer name)
{
    const char *text = gtk_entry_get_text(GTK_ENTRY(editable));
    GString *line = g_string_new("text ");
    g_string_append(line, static_cast<const char *>(name));
    if (GTK_WIDGET(editable) == password_entry)
        g_string_append_printf(line, " %u", static_cast<unsigned>(strlen(text)));
    else
        g_string_append_printf(line, " %s", text);
    report(line->str);
    g_string_free(line, TRUE);
}

static GtkWidget *window;

static void report_geometry()
{
    char line[128];
    GdkWindow *gdk = gtk_widget_get_window(window);
    int x = 0, y = 0;
    GtkAllocation entry;
    gtk_widget_get_allocation(normal_entry, &entry);
    gtk_widget_translate_coordinates(normal_entry, window, 0, 0, &x, &y);
    int ox = 0, oy = 0;
    gdk_window_get_origin(gdk, &ox, &oy);
    snprintf(
        line, sizeof line, "entry normal %d %d %d %d", ox + x, oy + y, entry.width, entry.height);
    report(line);
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk, &frame);
    snprintf(line, sizeof line, "frame %d %d %d %d", frame.x, frame.y, frame.width, frame.height);
    report(line);
    snprintf(line, sizeof line, "window %lu %d %d",
        static_cast<unsigned long>(gdk_x11_window_get_xid(gdk)), ox, oy);
    report(line);
    snprintf(line, sizeof line, "pid %d", static_cast<int>(getpid()));
    report(line);
}

static gboolean on_command(GIOChannel *channel, GIOCondition condition, gpointer data)
{
    (void)condition;
    (void)data;
    gchar *line = nullptr;
    gsize length = 0;
    const GIOStatus status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
    if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
        gtk_main_quit();
        return FALSE;
    }
    if (line) {
        g_strchomp(line);
        if (strcmp(line, "focus normal") == 0)
            gtk_widget_grab_focus(normal_entry);
        else if (strcmp(line, "focus password") == 0)
            gtk_widget_grab_focus(password_entry);
        else if (strcmp(line, "clear") == 0) {
            gtk_entry_set_text(GTK_ENTRY(normal_entry), "");
            gtk_entry_set_text(GTK_ENTRY(password_entry), "");
            report("cleared");
        } else if (strcmp(line, "geometry") == 0)
            report_geometry();
        else if (strcmp(line, "quit") == 0)
            gtk_main_quit();
        g_free(line);
    }
    return TRUE;
}

int main(int argc, char **argv)
{
    gtk_init(&argc, &argv);
    int width = 320, height = 100, x = -1, y = -1;
    bool atBottom = false;
    const char *title = "Fingora entry test";
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--geometry") == 0 && i + 1 < argc)
            sscanf(argv[++i], "%dx%d+%d+%d", &width, &height, &x, &y);
        else if (strcmp(argv[i], "--entries-at-bottom") == 0)
            atBottom = true;
        else if (strcmp(argv[i], "--title") == 0 && i + 1 < argc)
            title = argv[++i];
    }
    g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    if (x >= 0 && y >= 0)
        gtk_window_move(GTK_WINDOW(window), x, y);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    GtkWidget *box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    normal_entry = gtk_entry_new();
    password_entry = gtk_entry_new();
    gtk_entry_set_visibility(GTK_ENTRY(password_entry), FALSE);
    gtk_entry_set_input_purpose(GTK_ENTRY(password_entry), GTK_INPUT_PURPOSE_PASSWORD);
    if (atBottom) {
        GtkWidget *spacer = gtk_label_new("");
        gtk_widget_set_vexpand(spacer, TRUE);
        gtk_box_pack_start(GTK_BOX(box), spacer, TRUE, TRUE, 0);
    }
    gtk_box_pack_start(GTK_BOX(box), normal_entry, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), password_entry, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
    g_signal_connect(normal_entry, "focus-in-event", G_CALLBACK(on_focus_in), normal_name);
    g_signal_connect(password_entry, "focus-in-event", G_CALLBACK(on_focus_in), password_name);
    g_signal_connect(normal_entry, "changed", G_CALLBACK(on_changed), normal_name);
    g_signal_connect(password_entry, "changed", G_CALLBACK(on_changed), password_name);

    GIOChannel *input = g_io_channel_unix_new(0);
    g_io_add_watch(
        input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), on_command, nullptr);
    g_io_channel_unref(input); // the watch holds its own reference

    gtk_widget_show_all(window);
    gtk_widget_grab_focus(normal_entry);
    gtk_window_present(GTK_WINDOW(window));
    gtk_main();
    return 0;
}
