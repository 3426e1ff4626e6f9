#pragma once

// What a tool is told of the mouse at each step, in the edit view's terms.
struct InputState {
    // The cursor, in fractions of the view; beyond 0..1 when a drag has left it.
    float x = 0, y = 0;
    // Pixels moved since the previous step, limited per step; none after a pause.
    float dx = 0, dy = 0;
    bool shift = false;
    bool ctrl = false;
};

class EditorApp;

// One of the toolbar's tools: a left press, the steps of its drag, the release.
// Each issues the document's commands through the editor.
class Tool {
public:
    explicit Tool(EditorApp& editor) : editor(editor) {}
    virtual ~Tool() = default;
    virtual void press(const InputState& input) = 0;
    virtual void drag(const InputState& input) = 0;
    virtual void release() {}

protected:
    EditorApp& editor;
};

// The ground the hand holds, shared by Move View and a right drag: the ground
// point held stays under the cursor.
class GroundHand {
public:
    explicit GroundHand(EditorApp& editor) : editor(editor) {}
    void holdAt(float x, float y);
    void dragTo(float x, float y);

private:
    EditorApp& editor;
    // In view fractions.
    float handX = 0, handY = 0;
};
