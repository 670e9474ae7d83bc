/* Loads each SVG with SDL2_image (the game's rasteriser) and reports its size and how many pixels
 * it covers. Exit status 1 when a file does not load or draws nothing (unless it is listed with
 * -e as intentionally empty). With -o DIR every picture is also written as DIR/<name>.png, so what
 * the game will show can be looked at. With -w W the picture is rasterised W pixels wide. With -s
 * FILE all pictures are also laid out on one contact sheet (cells of W x W, -c columns) over a
 * light checkerboard, so that transparent edges and stray shapes show.
 *
 *   cc tools/art/svgcheck.c -o /tmp/svgcheck $(pkg-config --cflags --libs sdl2 SDL2_image)
 *   /tmp/svgcheck [-o /tmp/art-png] [-w 480] [-e frame_blank] [-s sheet.png -c 6] FILE.svg ...
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* base_name(const char* p) {
    const char* s = strrchr(p, '/');
    return s ? s + 1 : p;
}

static SDL_Surface* make_sheet(int count, int cell, int cols) {
    int rows = (count + cols - 1) / cols;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet)
        return NULL;
    for (int y = 0; y < sheet->h; y += 16)
        for (int x = 0; x < sheet->w; x += 16) {
            SDL_Rect r = {x, y, 16, 16};
            int dark = ((x / 16) + (y / 16)) % 2;
            SDL_FillRect(sheet, &r,
                         SDL_MapRGBA(sheet->format, dark ? 214 : 236, dark ? 208 : 230,
                                     dark ? 214 : 236, 255));
        }
    return sheet;
}

static void place_on_sheet(SDL_Surface* sheet, SDL_Surface* pic, int index, int cell, int cols) {
    int cx = (index % cols) * cell, cy = (index / cols) * cell;
    double k = (double)(cell - 8) / (pic->w > pic->h ? pic->w : pic->h);
    SDL_Rect dst = {cx + 4, cy + 4, (int)(pic->w * k), (int)(pic->h * k)};
    dst.x += (cell - 8 - dst.w) / 2;
    dst.y += (cell - 8 - dst.h) / 2;
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(pic, NULL, sheet, &dst);
}

int main(int argc, char** argv) {
    const char *outdir = NULL, *empty_ok = NULL, *sheet_path = NULL;
    int width = 0, failures = 0, files = 0, cols = 6, inputs = 0;
    SDL_Surface* sheet = NULL;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && i + 1 < argc) {
            ++i;
            continue;
        }
        ++inputs;
    }
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-o") && i + 1 < argc) {
            outdir = argv[++i];
            continue;
        }
        if (!strcmp(argv[i], "-w") && i + 1 < argc) {
            width = atoi(argv[++i]);
            continue;
        }
        if (!strcmp(argv[i], "-e") && i + 1 < argc) {
            empty_ok = argv[++i];
            continue;
        }
        if (!strcmp(argv[i], "-s") && i + 1 < argc) {
            sheet_path = argv[++i];
            continue;
        }
        if (!strcmp(argv[i], "-c") && i + 1 < argc) {
            cols = atoi(argv[++i]);
            if (cols < 1)
                cols = 1;
            continue;
        }
        if (sheet_path && !sheet)
            sheet = make_sheet(inputs, width > 0 ? width : 320, cols);
        SDL_Surface* s = NULL;
        if (width > 0) {
            SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
            if (rw)
                s = IMG_LoadSizedSVG_RW(rw, width, 0);
            if (rw)
                SDL_RWclose(rw);
        } else {
            s = IMG_Load(argv[i]);
        }
        ++files;
        if (!s) {
            printf("FAIL %s: %s\n", argv[i], IMG_GetError());
            ++failures;
            continue;
        }
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        long covered = 0, n = (long)c->w * c->h;
        for (int y = 0; y < c->h; ++y) {
            const Uint8* row = (const Uint8*)c->pixels + (long)y * c->pitch;
            for (int x = 0; x < c->w; ++x)
                covered += row[4 * x + 3] > 8;
        }
        int empty = covered == 0 && !(empty_ok && strstr(argv[i], empty_ok));
        printf("%s %s %dx%d covered %.1f%%\n", empty ? "EMPTY" : "ok  ", argv[i], c->w, c->h,
               100.0 * covered / (n ? n : 1));
        failures += empty;
        if (outdir) {
            char name[1024];
            snprintf(name, sizeof name, "%s/%s", outdir, base_name(argv[i]));
            char* dot = strrchr(name, '.');
            if (dot)
                strcpy(dot, ".png");
            if (IMG_SavePNG(c, name) != 0) {
                printf("FAIL write %s\n", name);
                ++failures;
            }
        }
        if (sheet)
            place_on_sheet(sheet, c, files - 1, width > 0 ? width : 320, cols);
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
    }
    if (sheet) {
        if (IMG_SavePNG(sheet, sheet_path) != 0) {
            printf("FAIL write %s\n", sheet_path);
            ++failures;
        }
        SDL_FreeSurface(sheet);
    }
    printf("%d file(s), %d problem(s)\n", files, failures);
    return failures ? 1 : 0;
}
