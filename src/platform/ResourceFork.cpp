/*
 * Keeps the lookup slots behind pictures, sounds and icons, and the single installed fork.
 */
#include "platform/ResourceFork.h"

namespace {

ResourceFork* g_installed = nullptr;

}

ResourceFork::~ResourceFork()
{
    if (g_installed == this)
        g_installed = nullptr;
}

// An unknown id gets an empty slot, so callers can fill the returned reference.
PictureRef& ResourceFork::pictureSlot(int id) { return m_pictureSlots[id]; }
SoundRef& ResourceFork::soundSlot(int id) { return m_soundSlots[id]; }
PictureRef& ResourceFork::iconSlot(int id) { return m_iconSlots[id]; }
ResourceFork* ResourceFork::installed() { return g_installed; }
void ResourceFork::install(ResourceFork* fork) { g_installed = fork; }
