/*
 * Plays clips on SDL2_mixer channels and hands out voice numbers instead of channel numbers. Play
 * finds or loads the chunk, starts it on a free channel and writes a fresh voice number into that
 * channel's slot of channelVoice. The other calls search that table to get back to the channel,
 * and do nothing once a later voice has taken the slot. Device is defined here alone, so Open,
 * which has the audio device running first, is what builds a backend.
 */
#include "platform/desktop/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr int kMixerChannels = 32;

// Volumes outside 0..1 are clamped; 0.5 becomes 64 of the mixer's 128.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

struct MixerAudioBackend::Device {};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Console::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                                 "); the game is silent.");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Console::Warning(std::string("Audio: no sound device (") + Mix_GetError() +
                                 "); the game is silent.");
        // No backend exists yet whose destructor would undo these steps, so they are undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>(Device{});
}

MixerAudioBackend::MixerAudioBackend(const Device&) {
    // Sized by what the mixer really allocated. 0 marks a channel that has played nothing, as
    // voices start at 1.
    channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kMixerChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Play(const engine::AudioResource& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // The mixer picks the first free channel and returns -1 when none is free. The loop count is
    // of extra repeats: 0 plays once, -1 forever.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice.size())) {
        engine::Console::Warning("Audio: '" + clip.name + "' not played: " + Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, MixVolume(volume));
    int voice = nextVoice++;
    channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void MixerAudioBackend::Stop(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    // A finished voice keeps its slot until the channel is reused, so the mixer has to be asked as
    // well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    auto it = std::find(channelVoice.begin(), channelVoice.end(), voice);
    return it == channelVoice.end() ? -1 : static_cast<int>(it - channelVoice.begin());
}

Mix_Chunk* MixerAudioBackend::Chunk(const engine::AudioResource& clip) {
    if (clip.IsPlaceholder()) return nullptr;  // the resource manager has reported it missing
    std::string file = clip.path.string();
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) engine::Console::Warning("Audio: clip '" + clip.name + "' can't be read: " + Mix_GetError());
    // A failed load is stored as null, so the file is neither read nor warned about again.
    chunks.emplace(file, chunk);
    return chunk;
}

}  // namespace tw::desktop
