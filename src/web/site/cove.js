// The page's side of Corsair Cove: the little of WASI the game asks for, the
// canvas that draws its draw list, touch and mouse into its pointer, the
// page's storage, Web Audio, vibration, and the driver as
// window.corsairCove.drive(line).
"use strict";

(() => {
  const DESIGN_W = 1125, DESIGN_H = 2436;
  const LETTERBOX = "rgb(12,32,56)", SEA = "rgb(31,111,181)";
  const utf8 = new TextEncoder(), fromUtf8 = new TextDecoder();
  const params = new URLSearchParams(location.search);

  // A throw inside the game ends the call from the page with its message.
  class GameThrow extends Error {}

  let wasm = null;     // the instance's exports
  let memory = null;
  const bytes = () => new Uint8Array(memory.buffer);
  const text = (ptr, len) => fromUtf8.decode(bytes().subarray(ptr, ptr + len));
  const cString = (ptr) => {
    const b = bytes();
    let end = ptr;
    while (b[end]) end++;
    return fromUtf8.decode(b.subarray(ptr, end));
  };
  const log = [];
  const say = (line) => {
    log.push(line);
    if (log.length > 1000) log.shift();
    console.log(line);
  };

  // ---- WASI: clock, output, and no files -------------------------------
  const EBADF = 8, ENOSYS = 52;
  const lineParts = { 1: "", 2: "" };
  const wasi = {
    environ_sizes_get(countPtr, sizePtr) {
      const v = new DataView(memory.buffer);
      v.setUint32(countPtr, 0, true);
      v.setUint32(sizePtr, 0, true);
      return 0;
    },
    environ_get() { return 0; },
    clock_time_get(id, _precision, outPtr) {
      const ns = id === 0 ? BigInt(Date.now()) * 1000000n
                          : BigInt(Math.round(performance.now() * 1e6));
      new DataView(memory.buffer).setBigUint64(outPtr, ns, true);
      return 0;
    },
    fd_write(fd, iovs, count, writtenPtr) {
      const v = new DataView(memory.buffer);
      let total = 0;
      for (let i = 0; i < count; i++) {
        const ptr = v.getUint32(iovs + i * 8, true), len = v.getUint32(iovs + i * 8 + 4, true);
        if (fd === 1 || fd === 2) lineParts[fd] += text(ptr, len);
        total += len;
      }
      for (const f of [1, 2]) {
        let nl;
        while ((nl = lineParts[f].indexOf("\n")) >= 0) {
          say(lineParts[f].slice(0, nl));
          lineParts[f] = lineParts[f].slice(nl + 1);
        }
      }
      v.setUint32(writtenPtr, total, true);
      return fd === 1 || fd === 2 ? 0 : EBADF;
    },
    fd_close() { return EBADF; },
    fd_fdstat_get(fd) { return fd <= 2 ? 0 : EBADF; },
    fd_fdstat_set_flags() { return EBADF; },
    fd_prestat_get() { return EBADF; },  // no folders are open to the game
    fd_prestat_dir_name() { return EBADF; },
    fd_read() { return EBADF; },
    fd_seek() { return EBADF; },
    path_open() { return ENOSYS; },
    proc_exit(code) { throw new GameThrow("the game exited with status " + code); },
  };
  const wasiImports = new Proxy(wasi, {
    get: (target, name) => target[name] || (() => ENOSYS),
  });

  // ---- Strings in and out of the game's memory --------------------------
  function withString(s, fn) {
    const b = utf8.encode(s);
    const ptr = wasm.malloc(b.length + 1);
    bytes().set(b, ptr);
    try {
      return fn(ptr, b.length);
    } finally {
      wasm.free(ptr);
    }
  }
  // Every call into the game: a throw comes out as GameThrow, with the stack
  // pointer put back where the call found it.
  function call(fn, ...args) {
    const sp = wasm.__stack_pointer.value;
    try {
      return fn(...args);
    } catch (e) {
      wasm.__stack_pointer.value = sp;
      throw e;
    }
  }

  // ---- The page's storage -------------------------------------------------
  // localStorage as it is, even when it takes no writes (full): the save it
  // holds is still read, and the game's store finds out by its own probe
  // that it cannot write, and says so on the screen. Only a page given no
  // storage at all (turned off) gets a stand-in, which holds nothing and
  // refuses every write the same way.
  function pageStorage() {
    try {
      const s = window.localStorage;
      s.getItem("cove!probe");
      return s;
    } catch (e) {
      say("this page has no storage (" + e.message + "): progress is not saved");
      return {
        length: 0,
        key: () => null,
        getItem: () => null,
        setItem: () => { throw new DOMException("storage is turned off for this page", "SecurityError"); },
        removeItem: () => {},
      };
    }
  }
  const store = pageStorage();
  let held = new Uint8Array(0);  // the latest read, until the game takes it
  const hold = (s) => {
    if (s === null || s === undefined) return -1;
    held = utf8.encode(s);
    return held.length;
  };

  // ---- Sound: Web Audio, started by the first touch -------------------------
  const sounds = new Map();  // name -> {samples, rate, music, buffer}
  let audio = null, musicNode = null, musicTrack = "";
  function audioBuffer(s) {
    if (!s.buffer) {
      const b = audio.createBuffer(1, s.samples.length, s.rate);
      const ch = b.getChannelData(0);
      for (let i = 0; i < s.samples.length; i++) ch[i] = s.samples[i] / 32768;
      s.buffer = b;
    }
    return s.buffer;
  }
  function startMusic() {
    if (musicNode) { musicNode.stop(); musicNode = null; }
    const s = sounds.get(musicTrack);
    if (!audio || !s || audio.state !== "running") return;
    musicNode = audio.createBufferSource();
    musicNode.buffer = audioBuffer(s);
    musicNode.loop = true;
    musicNode.connect(audio.destination);
    musicNode.start();
  }
  function wakeAudio() {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    if (!audio) audio = new Ctx();
    if (audio.state !== "running") audio.resume().then(startMusic, () => {});
  }

  // A pattern's length in milliseconds, as a phone's taptic engine plays it.
  const VIBRATION = { light: 10, selection: 8, medium: 20, heavy: 35, success: [15, 60, 15],
                      warning: [25, 80, 25], failure: [35, 60, 35, 60, 35], default: 40, vibrate: 400 };

  // ---- The loading screen -------------------------------------------------------
  // The bar follows the bytes of what the page fetches, against the sizes
  // files.json gives; a file that fails says which, with a retry.
  const loading = {
    el: document.getElementById("loading"),
    total: 0,
    got: 0,
    failed: false,
    show() {
      if (!this.el || this.failed) return;  // the failure stays in view as the other files come
      const fill = this.el.querySelector(".fill"), what = this.el.querySelector(".what");
      const share = this.total > 0 ? Math.min(1, this.got / this.total) : 0;
      if (fill) fill.style.width = (share * 100).toFixed(1) + "%";
      if (what) what.textContent = `Loading… ${(this.got / 1048576).toFixed(1)} of ${(this.total / 1048576).toFixed(1)} MB`;
    },
    fail(message) {
      if (!this.el || this.failed) return;  // the first failure is the one to name
      this.failed = true;
      this.el.hidden = false;
      this.el.querySelector(".what").textContent = "Could not load the game: " + message;
      const retry = this.el.querySelector("button");
      retry.hidden = false;
      retry.onclick = () => location.reload();
    },
    done() { if (this.el) this.el.hidden = true; },
  };
  async function sizesOfFiles() {
    try {
      const r = await fetch("files.json");
      if (!r.ok) return;
      for (const [name, [, size]] of Object.entries(await r.json())) {
        if (name !== "sw.js" && name !== "manifest.webmanifest" && !name.startsWith("icon")) loading.total += size;
      }
      loading.show();
    } catch (e) {
      // No list: the bar stays where it is, the words still count.
    }
  }
  // A fetch whose bytes move the bar; the body as a blob.
  async function fetchCounted(url, what) {
    let r;
    try {
      r = await fetch(url);
    } catch (e) {
      throw new Error(`${what} (${url}) did not come: ${e.message}`);
    }
    if (!r.ok) throw new Error(`${what} (${url}) did not come: ${r.status} ${r.statusText}`);
    if (!r.body) return r.blob();
    const reader = r.body.getReader(), parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      loading.got += value.length;
      loading.show();
    }
    return new Blob(parts, { type: r.headers.get("Content-Type") || "" });
  }

  // ---- Sprites: cut from the sheets -------------------------------------------
  // The sheets come as their SVG layouts, which the browser draws at the
  // size of the window's PNG sheets; the index sprites.txt (which names the
  // PNGs the window draws) gives each sprite's rectangle on its sheet and its
  // nine-slice borders, as for the window.
  const SHEETS = "assets/sprites/";
  const PLAIN_BOX = "box";  // what a blank or unknown name draws, as the window does
  const frames = new Map();  // name -> {image, w, h, border: [left, top, right, bottom]}
  async function loadSheets() {
    const got = await fetchCounted(SHEETS + "sprites.txt", "the sprite index");
    const index = [];
    const sheets = new Map();
    (await got.text()).split("\n").forEach((line, n) => {
      if (!line.trim() || line[0] === "#") return;
      const f = line.trim().split(/\s+/);
      const v = f.slice(2).map(Number);
      if (f.length !== 10 || v.some((x) => !Number.isInteger(x))) {
        throw new Error(`${SHEETS}sprites.txt:${n + 1}: not a sprite line`);
      }
      if (f[1].includes("/") || f[1].includes("..")) throw new Error(`sprite index names a sheet outside its folder: ${f[1]}`);
      if (!sheets.has(f[1])) {
        const file = f[1].replace(/\.png$/, ".svg");
        sheets.set(f[1], fetchCounted(SHEETS + file, "a sprite sheet").then(drawSvg).catch((e) => {
          throw new Error(`cannot read the sprite sheet ${SHEETS}${file}: ${e.message}`);
        }));
      }
      index.push({ name: f[0], sheet: f[1], line: n + 1, rect: v.slice(0, 4), border: v.slice(4) });
    });
    const images = new Map();
    for (const [name, image] of sheets) images.set(name, await image);
    // One bitmap per picture, so filtering never reaches into a neighbour on
    // the sheet; the names of one picture (a ship's older names) share it.
    const cut = new Map();
    await Promise.all(index.map(async (e) => {
      const image = images.get(e.sheet);
      const [x, y, w, h] = e.rect;
      if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image.width || y + h > image.height) {
        throw new Error(`${SHEETS}sprites.txt:${e.line}: ${e.name} lies outside its sheet`);
      }
      const key = [e.sheet, ...e.rect].join(" ");
      if (!cut.has(key)) cut.set(key, createImageBitmap(image, x, y, w, h));
      frames.set(e.name, { image: await cut.get(key), w, h, border: e.border });
    }));
    for (const image of images.values()) image.close();
  }
  // An SVG drawn by the browser at its own size, as a bitmap.
  async function drawSvg(blob) {
    const url = URL.createObjectURL(blob.type === "image/svg+xml" ? blob : new Blob([blob], { type: "image/svg+xml" }));
    try {
      const img = new Image();
      img.src = url;
      await img.decode();
      return await createImageBitmap(img);
    } finally {
      URL.revokeObjectURL(url);
    }
  }
  function whiteBox() {
    const c = document.createElement("canvas");
    c.width = c.height = 4;
    const x = c.getContext("2d");
    x.fillStyle = "#fff";
    x.fillRect(0, 0, 4, 4);
    return { image: c, w: 4, h: 4, border: [0, 0, 0, 0] };
  }

  // What the rows' sprite numbers stand for: the picture at full size, and
  // halved again and again down to a few pixels, made as first drawn, so a
  // sprite drawn small is filtered from a picture at most twice its size.
  const sprites = [];  // id -> {frame, sliced, levels, tints}
  function spriteFor(name) {
    if (name && !frames.has(name)) {
      say(`no sprite "${name}" in the sheets: drawn as a plain box`);
      window.corsairCove.missingSprites.push(name);
    }
    const frame = frames.get(name || PLAIN_BOX) || frames.get(PLAIN_BOX) || whiteBox();
    return { frame, sliced: frame.border.some((b) => b > 0), levels: [frame.image], tints: new Map() };
  }
  function level(sprite, n) {
    while (sprite.levels.length <= n) {
      const src = sprite.levels[sprite.levels.length - 1];
      const w = Math.max(1, src.width >> 1), h = Math.max(1, src.height >> 1);
      const c = document.createElement("canvas");
      c.width = w;
      c.height = h;
      const x = c.getContext("2d");
      x.imageSmoothingEnabled = true;
      x.imageSmoothingQuality = "low";  // at exactly half, the mean of each four
      x.drawImage(src, 0, 0, Math.min(src.width, 2 * w), Math.min(src.height, 2 * h), 0, 0, w, h);
      sprite.levels.push(c);
    }
    return sprite.levels[n];
  }
  const levelCount = (sprite) => {
    let n = 1;
    for (let w = sprite.frame.w, h = sprite.frame.h; w > 8 || h > 8; n++) w = Math.max(1, w >> 1), h = Math.max(1, h >> 1);
    return n;
  };
  // A tinted copy, each channel multiplied by the colour as the window's
  // colour modulation does. Kept per level and colour; tints are few.
  let tintCount = 0;
  function tinted(sprite, n, r, g, b) {
    const key = n + "|" + r + "|" + g + "|" + b;
    let c = sprite.tints.get(key);
    if (c) return c;
    const src = level(sprite, n);
    c = document.createElement("canvas");
    c.width = src.width;
    c.height = src.height;
    const x = c.getContext("2d", { willReadFrequently: true });
    x.drawImage(src, 0, 0);
    const px = x.getImageData(0, 0, c.width, c.height);
    const d = px.data;
    for (let i = 0; i < d.length; i += 4) {
      d[i] = (d[i] * r) / 255;
      d[i + 1] = (d[i + 1] * g) / 255;
      d[i + 2] = (d[i + 2] * b) / 255;
    }
    x.putImageData(px, 0, 0);
    // Texts and tints come and go; keep memory bounded.
    if (++tintCount > 400) {
      for (const s of sprites) s?.tints.clear();
      tintCount = 1;
    }
    sprite.tints.set(key, c);
    // A bitmap draws faster than a canvas read back on the CPU; it stands in once made.
    createImageBitmap(c).then((bitmap) => {
      if (sprite.tints.get(key) === c) sprite.tints.set(key, bitmap);
      else bitmap.close();
    }, () => {});
    return c;
  }

  const imports = {
    wasi_snapshot_preview1: wasiImports,
    cove: {
      throw(ptr, len) { throw new GameThrow(text(ptr, len)); },
      log(ptr, len) { say(text(ptr, len)); },
      storage_count: () => store.length,
      storage_key: (i) => hold(store.key(i)),
      storage_get: (k, kl) => hold(store.getItem(text(k, kl))),
      storage_take(into) { bytes().set(held, into); },
      storage_set(k, kl, v, vl) {
        try {
          store.setItem(text(k, kl), text(v, vl));
          return 1;
        } catch (e) {
          return 0;  // full, or turned off: the store says so on the screen
        }
      },
      storage_remove(k, kl) { store.removeItem(text(k, kl)); },
      sprite(id, namePtr, nameLen) { sprites[id] = spriteFor(text(namePtr, nameLen)); },
      sound(namePtr, nameLen, isMusic, samplesPtr, count, rate) {
        const samples = new Int16Array(memory.buffer.slice(samplesPtr, samplesPtr + count * 2));
        sounds.set(text(namePtr, nameLen), { samples, rate, music: !!isMusic, buffer: null });
      },
      play(ptr, len) {
        const s = sounds.get(text(ptr, len));
        if (!audio || !s || audio.state !== "running") return;
        const n = audio.createBufferSource();
        n.buffer = audioBuffer(s);
        n.connect(audio.destination);
        n.start();
      },
      music(ptr, len) {
        musicTrack = text(ptr, len);
        startMusic();
      },
      vibrate(ptr, len) {
        const ms = VIBRATION[text(ptr, len)] ?? 20;
        if (navigator.vibrate) navigator.vibrate(ms);
      },
    },
  };

  // ---- The canvas ------------------------------------------------------------
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d");
  let view = { s: 1, offX: 0, offY: 0, dpr: 1 };
  // The game lies inside the screen's safe area, so a notch or a home bar
  // never covers the money or the prices; what lies outside is letterbox.
  let insets = null;  // CSS px: [top, right, bottom, left], read again on resize
  function safeInsets() {
    if (!insets) {
      const el = document.getElementById("safe");
      const cs = el ? getComputedStyle(el) : null;
      const px = (v) => (cs ? parseFloat(cs[v]) || 0 : 0);
      insets = [px("paddingTop"), px("paddingRight"), px("paddingBottom"), px("paddingLeft")];
    }
    return insets;
  }
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.round(window.innerWidth * dpr), h = Math.round(window.innerHeight * dpr);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const [top, right, bottom, left] = safeInsets().map((v) => v * dpr);
    const aw = Math.max(1, w - left - right), ah = Math.max(1, h - top - bottom);
    const s = Math.min(aw / DESIGN_W, ah / DESIGN_H);
    view = { s, offX: left + (aw - DESIGN_W * s) / 2, offY: top + (ah - DESIGN_H * s) / 2, dpr };
  }
  window.addEventListener("resize", () => {
    insets = null;
    fit();
  });

  const LINE_SKIP = 1.164, ASCENT = 0.928;  // DejaVu Sans: line height and ascent per em
  const wrapCache = new Map();
  function wrapLines(str, font, width) {
    const key = font + "|" + width + "|" + str;
    let lines = wrapCache.get(key);
    if (lines) return lines;
    ctx.font = font;
    lines = [];
    for (const para of str.split("\n")) {
      if (!(width > 0)) { lines.push(para); continue; }
      let line = "";
      for (const word of para.split(" ")) {
        const next = line ? line + " " + word : word;
        if (line && ctx.measureText(next).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    // A closing line break starts no line of its own, as in the window.
    if (lines.length > 1 && str.endsWith("\n")) lines.pop();
    if (wrapCache.size > 2000) wrapCache.clear();
    wrapCache.set(key, lines);
    return lines;
  }

  const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);

  // One sprite in its object's space (the transform set, y down), filled as
  // the window fills it: horizontally from the left, vertically from the
  // bottom. sx, sy: output pixels per local unit along each axis.
  function drawSprite(sprite, R, G, B, fill, method, x, y, w, h, sx, sy) {
    const { frame } = sprite;
    let n = 0;
    if (!sprite.sliced) {
      // The smallest level still at least as large as the picture on the output.
      const need = Math.max((w * sx) / frame.w, (h * sy) / frame.h), count = levelCount(sprite);
      while (n + 1 < count && need <= 1 / (2 << n)) n++;
    }
    const img = R === 255 && G === 255 && B === 255 ? level(sprite, n) : tinted(sprite, n, R, G, B);
    const top = -(y + h);
    if (sprite.sliced) {
      // A panel or bar keeps its borders and ends; a filled one is drawn shorter.
      if (method === 1) w *= fill;
      else if (method === 2) h *= fill;
      drawSliced(img, frame, x, -(y + h), w, h, sx, sy);
      return;
    }
    const tw = img.width, th = img.height;
    if (method === 1) {
      ctx.drawImage(img, 0, 0, Math.max(1, Math.floor(tw * fill)), th, x, top, w * fill, h);
    } else if (method === 2) {
      const keep = Math.max(1, Math.floor(th * fill));
      ctx.drawImage(img, 0, th - keep, tw, keep, x, -(y + h * fill), w, h * fill);
    } else {
      ctx.drawImage(img, x, top, w, h);
    }
  }
  // Nine pieces: the corners at their own size (a picture pixel is a local
  // unit, as the sources are drawn in design units), the edges stretched one
  // way, the middle both; borders wider than the rect shrink to fit it.
  function drawSliced(img, frame, x, top, w, h, sx, sy) {
    let [l, t, r, b] = frame.border;
    const [bl, bt, br, bb] = frame.border;
    if (l + r > w) {
      const k = w / (l + r);
      l *= k;
      r *= k;
    }
    if (t + b > h) {
      const k = h / (t + b);
      t *= k;
      b *= k;
    }
    const srcX = [0, bl, frame.w - br, frame.w], srcY = [0, bt, frame.h - bb, frame.h];
    const dstX = [0, l, w - r, w], dstY = [0, t, h - b, h];
    // Neighbouring pieces overlap by half an output pixel each way so no seam shows.
    const ex = 0.5 / sx, ey = 0.5 / sy;
    for (let i = 0; i < 3; i++) {
      for (let j = 0; j < 3; j++) {
        const sw = srcX[i + 1] - srcX[i], sh = srcY[j + 1] - srcY[j];
        const dw = dstX[i + 1] - dstX[i], dh = dstY[j + 1] - dstY[j];
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
        const x0 = dstX[i] - (i > 0 ? ex : 0), x1 = dstX[i + 1] + (i < 2 ? ex : 0);
        const y0 = dstY[j] - (j > 0 ? ey : 0), y1 = dstY[j + 1] + (j < 2 ? ey : 0);
        ctx.drawImage(img, srcX[i], srcY[j], sw, sh, x + x0, top + y0, x1 - x0, y1 - y0);
      }
    }
  }

  function draw(count) {
    const F = wasm.cove_row_floats();
    const rows = new Float32Array(memory.buffer, wasm.cove_rows(), count * F);
    const textBase = wasm.cove_texts();
    const { s, offX, offY } = view;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = LETTERBOX;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = SEA;
    ctx.fillRect(offX, offY, DESIGN_W * s, DESIGN_H * s);
    ctx.save();
    // What lies beside the design canvas (a panel slid out) stays out of the letterbox.
    ctx.beginPath();
    ctx.rect(offX, offY, DESIGN_W * s, DESIGN_H * s);
    ctx.clip();
    const ox = offX + (DESIGN_W / 2) * s, oy = offY + (DESIGN_H / 2) * s;
    for (let i = 0; i < count; i++) {
      const r = i * F;
      const kind = rows[r];
      const a = rows[r + 1], b = rows[r + 2], c = rows[r + 3], d = rows[r + 4], tx = rows[r + 5], ty = rows[r + 6];
      const x = rows[r + 7], y = rows[r + 8], w = rows[r + 9], h = rows[r + 10];
      const cr = rows[r + 11], cg = rows[r + 12], cb = rows[r + 13], ca = rows[r + 14];
      if (kind === 2) {  // a line, in design units
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.strokeStyle = `rgba(${byte(cr)},${byte(cg)},${byte(cb)},${Math.min(1, Math.max(0, ca))})`;
        ctx.lineWidth = Math.max(1, rows[r + 26] * s);
        ctx.beginPath();
        ctx.moveTo(ox + rows[r + 22] * s, oy - rows[r + 23] * s);
        ctx.lineTo(ox + rows[r + 24] * s, oy - rows[r + 25] * s);
        ctx.stroke();
        continue;
      }
      if (!(w > 0 && h > 0)) continue;
      // The object's space to pixels, then y down so pictures stand upright.
      ctx.setTransform(s * a, -s * b, s * c, -s * d, s * tx + ox, -s * ty + oy);
      ctx.transform(1, 0, 0, -1, 0, 0);
      if (kind === 0) {
        const sprite = sprites[rows[r + 15]];
        if (!sprite) continue;
        const fill = Math.min(1, Math.max(0, rows[r + 17])), method = rows[r + 18];
        if (fill <= 0 && method !== 0) continue;
        ctx.globalAlpha = Math.min(1, Math.max(0, ca * (method === 3 ? 0.35 + 0.65 * fill : 1)));
        drawSprite(sprite, byte(cr), byte(cg), byte(cb), fill, method, x, y, w, h,
                   s * Math.hypot(a, b), s * Math.hypot(c, d));
      } else if (kind === 1) {
        // As the window sets text: a whole pixel size, lines a font height
        // apart, each baseline an ascent below its line's top, the block
        // centred on the rect.
        const perUnit = s * Math.hypot(c, d), px = Math.round(rows[r + 19] * perUnit);
        if (px < 4) continue;
        const size = px / perUnit;
        const str = text(textBase + rows[r + 15], rows[r + 16]);
        const align = rows[r + 20];
        const font = `${rows[r + 21] ? "bold " : ""}${size}px "DejaVu Sans"`;
        const lines = wrapLines(str, font, w * s * Math.hypot(a, b) > 8 ? w : 0);
        ctx.font = font;
        ctx.globalAlpha = Math.min(1, Math.max(0, ca));
        ctx.fillStyle = `rgb(${byte(cr)},${byte(cg)},${byte(cb)})`;
        ctx.textBaseline = "alphabetic";
        ctx.textAlign = align === 0 ? "left" : align === 2 ? "right" : "center";
        const tx0 = align === 0 ? x : align === 2 ? x + w : x + w / 2;
        const skip = size * LINE_SKIP;
        let top = -(y + h / 2) - (lines.length * skip) / 2;
        for (const line of lines) {
          ctx.fillText(line, tx0, top + size * ASCENT);
          top += skip;
        }
      }
    }
    ctx.restore();
  }

  // ---- Frames, pointer, visibility ------------------------------------------
  const stats = { frames: 0, stepMs: 0, drawMs: 0, samples: [] };
  // ?still: the page's frames draw the game without moving it; only the
  // driver's steps do, as in the native driver (pictures of the same state).
  const still = params.has("still");
  let last = 0, running = false, broken = null;

  function showBroken(message) {
    broken = message;
    const el = document.getElementById("broken");
    // Before the game runs, the loading screen says it, with its retry.
    if (!running) loading.fail(message);
    else if (el) {
      el.textContent = message;
      el.hidden = false;
    }
    say("the game stopped: " + message);
  }

  function frame(now) {
    if (broken) return;
    requestAnimationFrame(frame);
    if (document.hidden) return;
    const dt = last ? Math.min(1, (now - last) / 1000) : 1 / 60;
    last = now;
    fit();
    try {
      const t0 = performance.now();
      const count = still ? call(wasm.cove_draw) : call(wasm.cove_frame, dt);
      const t1 = performance.now();
      draw(count);
      const t2 = performance.now();
      stats.frames++;
      stats.samples.push([t1 - t0, t2 - t1]);
      if (stats.samples.length > 600) stats.samples.shift();
    } catch (e) {
      showBroken(e.message);
    }
  }

  function toDesign(clientX, clientY) {
    const px = clientX * view.dpr, py = clientY * view.dpr;
    return [(px - view.offX) / view.s - DESIGN_W / 2, DESIGN_H / 2 - (py - view.offY) / view.s];
  }
  // A design point as the page's CSS pixels (for tests that touch the screen).
  function toPage(x, y) {
    return [(view.offX + (x + DESIGN_W / 2) * view.s) / view.dpr, (view.offY + (DESIGN_H / 2 - y) * view.s) / view.dpr];
  }

  let finger = null;  // the one pointer the game follows
  function pointer(kind, e) {
    if (!wasm || broken) return;
    const [x, y] = toDesign(e.clientX, e.clientY);
    try {
      call(wasm.cove_pointer, kind, x, y);
    } catch (err) {
      showBroken(err.message);
    }
  }
  canvas.addEventListener("pointerdown", (e) => {
    wakeAudio();
    if (finger !== null) return;
    finger = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    pointer(0, e);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerId === finger) pointer(1, e);
  });
  // A touch the system took back (an edge swipe, a call) ends the press
  // without a tap.
  const lift = (kind) => (e) => {
    if (e.pointerId !== finger) return;
    finger = null;
    pointer(kind, e);
  };
  canvas.addEventListener("pointerup", lift(2));
  canvas.addEventListener("pointercancel", lift(3));
  // No long-press menu, no double-tap zoom, no selection.
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });

  // A hidden page is an app in the background: it loses focus, then pauses;
  // back on screen it resumes, then gains focus (the offline reward, the lifebuoys).
  let away = false;
  function app(event) {
    if (!wasm || broken) return;
    try {
      call(wasm.cove_app, event);
    } catch (e) {
      showBroken(e.message);
    }
  }
  function hide() {
    if (away) return;
    away = true;
    app(2);
    app(0);
    if (audio) audio.suspend();
  }
  function show() {
    if (!away) return;
    away = false;
    last = 0;
    app(1);
    app(3);
    if (audio && audio.state !== "running") audio.resume().then(startMusic, () => {});
  }
  document.addEventListener("visibilitychange", () => (document.hidden ? hide() : show()));
  window.addEventListener("pagehide", hide);
  window.addEventListener("pageshow", (e) => { if (e.persisted) show(); });

  // The system's reduced-motion setting, told to the game before it starts
  // and at every change: a player who has not chosen in the settings gets
  // the still screen while the system asks for it.
  function followReducedMotion() {
    const query = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
    if (!query) return;
    const tell = () => {
      if (!wasm || broken) return;
      try {
        call(wasm.cove_reduced_motion, query.matches ? 1 : 0);
      } catch (e) {
        showBroken(e.message);
      }
    };
    tell();
    // Older Safari has only the old form.
    if (query.addEventListener) query.addEventListener("change", tell);
    else query.addListener(tell);
  }

  // ---- The driver -------------------------------------------------------------
  function drive(line) {
    if (!wasm) return JSON.stringify({ error: "the game has not started", ok: false });
    let cmd;
    try {
      cmd = JSON.parse(line);
    } catch (e) {
      cmd = null;
    }
    if (!cmd || typeof cmd !== "object" || Array.isArray(cmd)) {
      return JSON.stringify({ error: "not a JSON object", ok: false });
    }
    try {
      return withString(line, (p, n) => cString(call(wasm.cove_drive, p, n)));
    } catch (e) {
      if (e instanceof GameThrow) return JSON.stringify({ error: e.message, ok: false });
      throw e;
    }
  }

  // ---- One tab per save ----------------------------------------------------
  // Two tabs on one save would each write their own changes, and the last
  // writer of each key would win. The browser's lock is held for as long as
  // the tab lives; a second tab says so and waits, writing nothing, until
  // the first is gone.
  const SAVE_LOCK = "corsair-cove:save";
  function holdTheSave() {
    if (!navigator.locks) return Promise.resolve();  // no lock API: nothing to wait for
    const forever = () => new Promise(() => {});
    return new Promise((granted) => {
      navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
        if (lock) {
          granted();
          return forever();
        }
        const el = document.getElementById("waiting");
        if (el) el.hidden = false;
        say("this save is open in another tab; waiting for it to close");
        return navigator.locks.request(SAVE_LOCK, () => {
          if (el) el.hidden = true;
          granted();
          return forever();
        });
      });
    });
  }

  // ---- Start ---------------------------------------------------------------
  async function start() {
    fit();
    await sizesOfFiles();
    await holdTheSave();
    let module, scene;
    try {
      [module, scene] = await Promise.all([
        fetchCounted("corsair-cove.wasm", "the game").then((b) => b.arrayBuffer())
          .then((code) => WebAssembly.instantiate(code, imports)),
        fetchCounted("assets/scene.json", "the scene").then((b) => b.text()),
        loadSheets(),
        document.fonts ? Promise.all([document.fonts.load('40px "DejaVu Sans"'),
                                      document.fonts.load('bold 40px "DejaVu Sans"')]) : null,
      ]);
    } catch (e) {
      // A file that did not come (the sheets, the wasm) stops the game with its reason on the page.
      showBroken(e.message);
      throw e;
    }
    wasm = module.instance.exports;
    memory = wasm.memory;
    wasm._initialize();
    followReducedMotion();
    const seed = Number(params.get("seed") || Math.floor(Math.random() * 2 ** 31));
    const clock = params.get("clock") || "";
    try {
      withString(scene, (sp, sn) => withString(clock, (cp, cn) => call(wasm.cove_start, sp, sn, seed, cp, cn)));
    } catch (e) {
      showBroken(e.message);
      throw e;
    }
    running = true;
    loading.done();
    requestAnimationFrame(frame);
  }

  window.corsairCove = {
    drive,
    stats,
    log,
    toPage,
    // Names the game drew that no sheet holds (drawn as plain boxes).
    missingSprites: [],
    get running() { return running && !broken; },
    // What the "not being saved" band says while it shows; empty while the progress is saved.
    get saveFailure() { return wasm ? cString(call(wasm.cove_save_failure)) : ""; },
    get broken() { return broken; },
    ready: start(),
  };

  if ("serviceWorker" in navigator && !params.has("no-offline")) {
    navigator.serviceWorker.register("sw.js").catch((e) => say("no offline play: " + e.message));
  }
})();
