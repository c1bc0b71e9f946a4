/*
 * Hands out cache slots by reference; an unknown id gets an empty slot, and a later insertion can
 * invalidate earlier references.
 */
#include "multimedia/ResourceFork.h"

PictureRef& ResourceFork::pictureSlot(int id) { return m_pictureSlots[id]; }
SoundRef& ResourceFork::soundSlot(int id) { return m_soundSlots[id]; }
PictureRef& ResourceFork::iconSlot(int id) { return m_iconSlots[id]; }
