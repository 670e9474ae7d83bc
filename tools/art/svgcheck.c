/* Loads each SVG with SDL2_image (the game's rasteriser) and reports its size and how many pixels
 * it covers. Exit status 1 when a file does not load or draws nothing (unless it is listed with
 * -e as intentionally empty). With -o DIR every picture is also written as DIR/<name>.png, so what
 * the game will show can be looked at. With -w W the picture is rasterised W pixels wide.
 *
 *   cc tools/art/svgcheck.c -o /tmp/svgcheck $(pkg-config --cflags --libs sdl2 SDL2_image)
 *   /tmp/svgcheck [-o /tmp/art-png] [-w 480] [-e frame_blank] assets/art/ui/*.svg ...
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>

static const char *base_name(const char *p) {
    const char *s = strrchr(p, '/');
    return s ? s + 1 : p;
}

int main(int argc, char **argv) {
    const char *outdir = NULL, *empty_ok = NULL;
    int width = 0, failures = 0, files = 0;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-o") && i + 1 < argc) { outdir = argv[++i]; continue; }
        if (!strcmp(argv[i], "-w") && i + 1 < argc) { width = atoi(argv[++i]); continue; }
        if (!strcmp(argv[i], "-e") && i + 1 < argc) { empty_ok = argv[++i]; continue; }
        SDL_Surface *s = NULL;
        if (width > 0) {
            SDL_RWops *rw = SDL_RWFromFile(argv[i], "rb");
            if (rw) s = IMG_LoadSizedSVG_RW(rw, width, 0);
            if (rw) SDL_RWclose(rw);
        } else {
            s = IMG_Load(argv[i]);
        }
        ++files;
        if (!s) { printf("FAIL %s: %s\n", argv[i], IMG_GetError()); ++failures; continue; }
        SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        long covered = 0, n = (long)c->w * c->h;
        for (int y = 0; y < c->h; ++y) {
            const Uint8 *row = (const Uint8 *)c->pixels + (long)y * c->pitch;
            for (int x = 0; x < c->w; ++x) covered += row[4 * x + 3] > 8;
        }
        int empty = covered == 0 && !(empty_ok && strstr(argv[i], empty_ok));
        printf("%s %s %dx%d covered %.1f%%\n", empty ? "EMPTY" : "ok  ", argv[i], c->w, c->h,
               100.0 * covered / (n ? n : 1));
        failures += empty;
        if (outdir) {
            char name[1024];
            snprintf(name, sizeof name, "%s/%s", outdir, base_name(argv[i]));
            char *dot = strrchr(name, '.');
            if (dot) strcpy(dot, ".png");
            if (IMG_SavePNG(c, name) != 0) { printf("FAIL write %s\n", name); ++failures; }
        }
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
    }
    printf("%d file(s), %d problem(s)\n", files, failures);
    return failures ? 1 : 0;
}
