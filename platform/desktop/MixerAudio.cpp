/*
 * Plays named clips through SDL_mixer, loading each on first use and keeping it until destruction.
 * Without a sound device `open` stays false, and the calls do nothing or return -1, false or 0.
 */
#include "platform/desktop/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"

namespace tw::desktop {

namespace {

constexpr int kMixerChannels = 32;

// Clamping comes first: 0.5 gives 64 of 128 and 1.7 gives 128. A negative value would make
// Mix_Volume query instead of set.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

MixerAudio::MixerAudio(engine::ResourceManager& resources) : resources(resources) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Console::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                                 "); the game is silent.");
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Console::Warning(std::string("Audio: no sound device (") + Mix_GetError() +
                                 "); the game is silent.");
        // The destructor returns early when nothing opened, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Mix_AllocateChannels(kMixerChannels);
    Mix_QuerySpec(&frequency, &format, &channels);
}

MixerAudio::~MixerAudio() {
    if (!open) return;
    // Channels read from the chunks, so playback stops before they are freed, and the device
    // closes last.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::Play(const std::string& clip, Loop loop, float volume) {
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return -1;
    // -1 picks a free channel; with all 32 busy the call fails and the sound is dropped with a
    // warning.
    int channel = Mix_PlayChannel(-1, chunk, loop == Loop::Forever ? -1 : 0);
    if (channel < 0) {
        engine::Console::Warning("Audio: '" + clip + "' not played: " + Mix_GetError());
        return -1;
    }
    // A channel keeps the volume of its previous sound, so it is set for each play.
    Mix_Volume(channel, MixVolume(volume));
    return channel;
}

void MixerAudio::Stop(int channel) {
    // SDL_mixer takes -1 as all channels, so the -1 of a failed Play must not get through.
    if (open && channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::SetVolume(int channel, float volume) {
    if (open && channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudio::IsPlaying(int channel) const { return open && channel >= 0 && Mix_Playing(channel) != 0; }

float MixerAudio::Length(const std::string& clip) {
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk || frequency <= 0 || channels <= 0) return 0;
    // Chunks are held in the device's format: 16-bit stereo at 44100 Hz is 176400 bytes a second,
    // so 352800 bytes last 2 seconds.
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSample * channels * frequency);
}

Mix_Chunk* MixerAudio::Clip(const std::string& clip) {
    if (!open) return nullptr;
    if (auto it = clips.find(clip); it != clips.end()) return it->second;
    // The resource manager reports a missing clip (once) and hands back a silent placeholder.
    std::shared_ptr<const engine::AudioResource> sound = resources.LoadAudio(clip);
    Mix_Chunk* chunk = sound->IsPlaceholder() ? nullptr : Mix_LoadWAV(sound->path.string().c_str());
    if (!chunk && !sound->IsPlaceholder()) {
        engine::Console::Warning("Audio: clip '" + clip + "' can't be read: " + Mix_GetError());
    }
    // Null is stored too, so a clip that failed isn't loaded or reported again.
    clips.emplace(clip, chunk);
    return chunk;
}

}  // namespace tw::desktop
