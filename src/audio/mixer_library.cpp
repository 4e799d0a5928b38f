// The mixer library is opened on the first call into it, not when the program starts: it brings a
// codec library for every format that it plays, and a client without sound then never maps them.
// Each function that the audio layer calls is defined here under the library's own name and passes
// the call on to the library's function.
#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

void* library() {
    static void* const handle = [] {
        void* opened = SDL_LoadObject(MIXER_LIBRARY);
        if (!opened) SDL_Log("Couldn't load the mixer: %s", SDL_GetError());
        return opened;
    }();
    return handle;
}

template <class Function>
Function* find(const char* name) {
    void* const handle = library();
    return handle ? reinterpret_cast<Function*>(SDL_LoadFunction(handle, name)) : nullptr;
}

} // namespace

// Each forwarder looks its function up once. Without the library nothing plays: a call that
// asks is told nothing, and one that starts something fails.
#define MIXER_CALL(result, name, parameters, arguments, without)                                   \
    extern "C" result SDLCALL name parameters {                                                    \
        static const auto function = find<decltype(name)>(#name);                                  \
        if (!function) return without;                                                             \
        return function arguments;                                                                 \
    }
#define MIXER_DO(name, parameters, arguments)                                                      \
    extern "C" void SDLCALL name parameters {                                                      \
        static const auto function = find<decltype(name)>(#name);                                  \
        if (function) function arguments;                                                          \
    }

MIXER_CALL(int, Mix_Init, (int flags), (flags), 0)
MIXER_DO(Mix_Quit, (), ())
MIXER_CALL(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunk_size),
           (frequency, format, channels, chunk_size), -1)
MIXER_DO(Mix_CloseAudio, (), ())
MIXER_CALL(int, Mix_AllocateChannels, (int channels), (channels), 0)
MIXER_DO(Mix_ChannelFinished, (void(SDLCALL * finished)(int channel)), (finished))
MIXER_DO(Mix_HookMusicFinished, (void(SDLCALL * finished)()), (finished))

MIXER_CALL(Mix_Chunk*, Mix_LoadWAV, (const char* file), (file), nullptr)
MIXER_DO(Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
MIXER_CALL(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
           (channel, chunk, loops), -1)
MIXER_CALL(int, Mix_FadeInChannel, (int channel, Mix_Chunk* chunk, int loops, int ms),
           (channel, chunk, loops, ms), -1)
MIXER_CALL(int, Mix_FadeOutChannel, (int channel, int ms), (channel, ms), 0)
MIXER_CALL(int, Mix_HaltChannel, (int channel), (channel), 0)
MIXER_CALL(int, Mix_Playing, (int channel), (channel), 0)
MIXER_CALL(Mix_Fading, Mix_FadingChannel, (int channel), (channel), MIX_NO_FADING)
MIXER_CALL(int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
MIXER_CALL(int, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right), 0)

MIXER_CALL(Mix_Music*, Mix_LoadMUS, (const char* file), (file), nullptr)
MIXER_DO(Mix_FreeMusic, (Mix_Music * music), (music))
MIXER_CALL(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), -1)
MIXER_CALL(int, Mix_FadeInMusic, (Mix_Music * music, int loops, int ms), (music, loops, ms), -1)
MIXER_CALL(int, Mix_FadeOutMusic, (int ms), (ms), 0)
MIXER_CALL(int, Mix_HaltMusic, (), (), 0)
MIXER_CALL(int, Mix_PlayingMusic, (), (), 0)
MIXER_CALL(Mix_Fading, Mix_FadingMusic, (), (), MIX_NO_FADING)
MIXER_CALL(int, Mix_VolumeMusic, (int volume), (volume), 0)
MIXER_DO(Mix_RewindMusic, (), ())
MIXER_CALL(int, Mix_SetMusicPosition, (double position), (position), 0)
MIXER_CALL(double, Mix_GetMusicPosition, (Mix_Music * music), (music), -1.0)
MIXER_CALL(double, Mix_MusicDuration, (Mix_Music * music), (music), -1.0)
