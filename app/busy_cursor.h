#pragma once

class QWidget;

// The window's busy pointer. While a command runs the window shows the wait cursor; while a
// box or file dialog of that command is open the pointer is the normal one again, so that the
// user sees the tool is waiting for them, not working. Both states are scopes: the cursor is
// put back on every way out of a command, exceptions included.
class BusyCursor {
    int busyScopes_ = 0;
    int pauses_ = 0;

    // Counts itself in `*Counter` from construction to destruction and shows the cursor that
    // the counts give.
    template <int BusyCursor::*Counter> class CountedScope {
      public:
        explicit CountedScope(BusyCursor& cursor) : cursor_(cursor) {
            ++(cursor_.*Counter);
            cursor_.show();
        }
        ~CountedScope() {
            --(cursor_.*Counter);
            cursor_.show();
        }
        CountedScope(const CountedScope&) = delete;
        CountedScope& operator=(const CountedScope&) = delete;

      private:
        BusyCursor& cursor_;
    };

  public:
    explicit BusyCursor(QWidget& window) : window_(window) {}
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Busy from construction to destruction; scopes may nest.
    using Scope = CountedScope<&BusyCursor::busyScopes_>;
    // The normal pointer from construction to destruction, inside or outside a busy scope.
    using Pause = CountedScope<&BusyCursor::pauses_>;

    bool busy() const { return busyScopes_ > 0 && pauses_ == 0; }

  private:
    void show();

    QWidget& window_;
};
