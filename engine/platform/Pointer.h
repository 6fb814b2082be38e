// How the player points at the screen: with a finger or with a mouse. Texts
// that name a gesture ask it, since a mouse zooms with its wheel where a
// finger pinches. The backend says which when it opens.
#pragma once

namespace te {

enum class Pointer { Finger, Mouse };

void setPrimaryPointer(Pointer pointer);
// A finger until a backend says otherwise, as on a phone.
Pointer primaryPointer();

} // namespace te
