#pragma once
// The busy cursor of a command that works for a while: shown from
// construction to destruction, so that it goes also when the work ends
// early. Play hides the cursor in between.

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // No cursor at all (play), and the busy one again.
    void Hide();
    void Wait();
};
