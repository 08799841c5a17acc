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

  // ---- Sprites: the sheets whole ----------------------------------------------
  // The sheets come as their SVG layouts, which the browser draws at the
  // size of the window's PNG sheets; the index sprites.txt (which names the
  // PNGs the window draws) goes to the game, which places every sprite on
  // its sheet itself. The page only holds the sheets and draws from them.
  const SHEETS = "assets/sprites/";
  const sheetImages = new Map();  // sheet name (as the index names it) -> its pictures and size
  let spriteIndex = "";
  async function loadSheets() {
    const got = await fetchCounted(SHEETS + "sprites.txt", "the sprite index");
    spriteIndex = await got.text();
    const sheets = new Map(), bounds = [];
    spriteIndex.split("\n").forEach((line, n) => {
      if (!line.trim() || line[0] === "#") return;
      const f = line.trim().split(/\s+/);
      const v = f.slice(2).map(Number);
      if (f.length !== 10 || v.some((x) => !Number.isInteger(x))) {
        throw new Error(`${SHEETS}sprites.txt:${n + 1}: not a sprite line`);
      }
      if (f[1].includes("/") || f[1].includes("..")) throw new Error(`sprite index names a sheet outside its folder: ${f[1]}`);
      if (!sheets.has(f[1])) {
        const file = f[1].replace(/\.png$/, ".svg");
        sheets.set(f[1], fetchCounted(SHEETS + file, "a sprite sheet").then(splitSheet).catch((e) => {
          throw new Error(`cannot read the sprite sheet ${SHEETS}${file}: ${e.message}`);
        }));
      }
      bounds.push({ name: f[0], sheet: f[1], line: n + 1, rect: v.slice(0, 4) });
    });
    for (const [name, image] of sheets) sheetImages.set(name, await image);
    for (const e of bounds) {
      const image = sheetImages.get(e.sheet);
      const [x, y, w, h] = e.rect;
      if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image.width || y + h > image.height) {
        throw new Error(`${SHEETS}sprites.txt:${e.line}: ${e.name} lies outside its sheet`);
      }
      if (!image.pictures.has(x + "|" + y)) throw new Error(`${SHEETS}sprites.txt:${e.line}: ${e.name} has no picture on its sheet`);
    }
  }
  // A sheet's SVG layout cut into one SVG per picture (each is a nested
  // <svg> of its own, placed by x and y), each ready for the browser to draw
  // as vectors, at whatever size the atlas asks. Drawing a piece of the whole
  // sheet instead would have the browser draw all of it, at every size.
  async function splitSheet(blob) {
    const doc = new DOMParser().parseFromString(await blob.text(), "image/svg+xml");
    const root = doc.documentElement;
    if (root.nodeName !== "svg") throw new Error("not an SVG");
    const pictures = new Map();  // "x|y" on the sheet -> the picture's own SVG, as a data URL
    for (const el of Array.from(root.children)) {
      if (el.nodeName !== "svg") continue;
      const one = el.cloneNode(true);
      one.setAttribute("xmlns", "http://www.w3.org/2000/svg");
      one.setAttribute("x", "0");
      one.setAttribute("y", "0");
      pictures.set(Number(el.getAttribute("x")) + "|" + Number(el.getAttribute("y")),
                   "data:image/svg+xml;charset=utf-8," + encodeURIComponent(new XMLSerializer().serializeToString(one)));
    }
    return { pictures, width: Number(root.getAttribute("width")), height: Number(root.getAttribute("height")) };
  }
  // Text widths for the game's layout, in the page's own font.
  const measurer = document.createElement("canvas").getContext("2d");
  const fontOf = (px, bold) => `${bold ? "bold " : ""}${px}px "DejaVu Sans"`;
  function textWidth(str, px, bold) {
    measurer.font = fontOf(px, bold);
    return measurer.measureText(str).width;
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
      missing_sprite(namePtr, nameLen) {
        const name = text(namePtr, nameLen);
        say(`no sprite "${name}" in the sheets: drawn as a plain box`);
        window.corsairCove.missingSprites.push(name);
      },
      text_width: (ptr, len, px, bold) => textWidth(text(ptr, len), px, bold),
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
    const dpr = Math.min(window.devicePixelRatio || 1, Number(params.get("ratio")) || Infinity);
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

  // ---- Drawing the rows ----------------------------------------------------------
  // The game resolves every piece (its sheet and rectangle, the halved copy,
  // the quad on the canvas, the tint; each line of text set and placed), so
  // a backend only puts them on the canvas. The rows' fields are read by
  // their names, as the game gives them when the page starts.
  let ROW = null;  // {floats, fields: {name: offset}, kinds: {quad, glyphs, line}}
  let sheetsByNumber = [];  // the rows' sheet numbers -> the sheets' pictures, by their place on the sheet
  const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  const unit = (v) => Math.min(1, Math.max(0, v));

  // The one atlas both backends draw from: each picture the rows ask for,
  // drawn from its sheet's SVG at the screen's own resolution (its design
  // size times the canvas's pixels per design unit, where that is above
  // one: sharper than the window's sheets on a phone at ratio 3), halved as
  // often as the row's copy is, on shelves of one canvas. No sheet is kept
  // drawn whole: only what is on the screen. When it is full it is emptied
  // and filled again from what the next pieces ask for.
  const atlas = {
    W: 2048, H: 4096, GAP: 2,
    canvas: null, ctx: null, slots: new Map(), sky: [], bottom: 0,
    generation: 0,  // counts the emptyings: what was cut from it before is stale
    // Where pictures go: drawn into the atlas's canvas (the 2D drawer reads
    // it), or, set by the WebGL drawer, handed straight to its texture, so
    // the page holds no copy of the atlas: put(source, x, y) of a canvas.
    direct: null,
    put(source, x, y) {
      if (this.direct) this.direct(source, x, y);
      else this.ctx.drawImage(source, x, y);
    },
    reset() {
      if (!this.direct && !this.canvas) {
        this.canvas = document.createElement("canvas");
        this.canvas.width = this.W;
        this.canvas.height = this.H;
        this.ctx = this.canvas.getContext("2d", { willReadFrequently: true });
      }
      if (this.canvas) this.ctx.clearRect(0, 0, this.W, this.H);
      this.slots.clear();
      this.sky = [{ x: 0, y: 0, w: this.W }];
      this.bottom = 0;
      this.generation++;
      // A white square for plain boxes and lines, so they share the batch.
      this.white = this.place(4, 4);
      const white = document.createElement("canvas");
      white.width = white.height = 4;
      const x = white.getContext("2d");
      x.fillStyle = "#fff";
      x.fillRect(0, 0, 4, 4);
      this.put(white, this.white.x, this.white.y);
    },
    // A skyline: each picture goes where its top would lie highest up (the
    // lowest y), bottom-left first, so big and small pictures pack close.
    place(w, h) {
      const gw = w + this.GAP, gh = h + this.GAP, sky = this.sky;
      let bestY = Infinity, bestI = -1;
      for (let i = 0; i < sky.length; i++) {
        const x = sky[i].x;
        if (x + gw > this.W) break;
        let y = 0;
        for (let j = i, covered = 0; covered < gw; j++) {
          y = Math.max(y, sky[j].y);
          covered = sky[j].x + sky[j].w - x;
        }
        if (y + gh <= this.H && y < bestY) {
          bestY = y;
          bestI = i;
        }
      }
      if (bestI < 0) return null;
      const x = sky[bestI].x, node = { x, y: bestY + gh, w: gw };
      // The new top replaces what it covers of the nodes under it.
      let j = bestI;
      while (j < sky.length && sky[j].x + sky[j].w <= x + gw) j++;
      const rest = j < sky.length ? [{ x: x + gw, y: sky[j].y, w: sky[j].x + sky[j].w - x - gw }] : [];
      sky.splice(bestI, j - bestI + (j < sky.length ? 1 : 0), node, ...rest.filter((n) => n.w > 0));
      this.bottom = Math.max(this.bottom, node.y);
      return { x, y: bestY, w, h };
    },
    // The picture at (fx, fy, fw, fh) on a sheet, halved n times: its slot,
    // with k, the slot's pixels per sheet pixel. Null when the atlas is full.
    slot(sheet, fx, fy, fw, fh, n) {
      const key = `${sheet}|${fx}|${fy}|${n}`;
      let at = this.slots.get(key);
      if (at) return at;
      // Never below the window's own size: where the screen is coarser
      // than the design (ratio 1), the halved copies already match it.
      const zoom = Math.max(1, view.s) / 2 ** n;
      const w = Math.max(1, Math.round(fw * zoom)), h = Math.max(1, Math.round(fh * zoom));
      at = this.place(w, h);
      if (!at) return null;
      at.k = w / fw;
      at.key = key;
      at.ready = false;
      this.slots.set(key, at);
      // The picture is decoded as an image of its own only now, drawn into
      // its place, and let go: an SVG image kept is a whole document.
      const source = sheetsByNumber[sheet]?.pictures.get(fx + "|" + fy);
      if (source) {
        const img = new Image(), generation = this.generation;
        img.src = source;
        this.pending++;
        img.decode().then(() => {
          if (generation !== this.generation) return;
          // Drawn at its size in the atlas on a canvas of its own, then put in place.
          const one = document.createElement("canvas");
          one.width = w;
          one.height = h;
          one.getContext("2d").drawImage(img, 0, 0, w, h);
          this.put(one, at.x, at.y);
          at.ready = true;
        }, (e) => say(`a picture of sheet ${sheet} could not be drawn: ${e.message}`)).finally(() => {
          this.pending--;
          if (this.pending === 0) for (const done of this.settled.splice(0)) done();
        });
      }
      return at;
    },
    pending: 0,   // pictures being decoded
    settled: [],  // who waits for none to be
    // Resolves once every picture asked for so far is in place.
    whenSettled() {
      return this.pending === 0 ? Promise.resolve() : new Promise((done) => this.settled.push(done));
    },
  };
  // A quad row's rectangle in the atlas: [slot, x, y, w, h], or null when
  // the atlas had to be emptied first (`full` is called, then it is asked again).
  function inAtlas(rows, r, F, full) {
    if (atlas.zoom !== Math.max(1, view.s)) {
      // A new size of screen (a turn, a resized window): the pictures again, at its resolution.
      full();
      atlas.reset();
      atlas.zoom = Math.max(1, view.s);
    }
    const sheet = rows[r + F.sheet], n = rows[r + F.level];
    const fx = rows[r + F.frameX], fy = rows[r + F.frameY], fw = rows[r + F.frameW], fh = rows[r + F.frameH];
    let at = atlas.slot(sheet, fx, fy, fw, fh, n);
    if (!at) {
      // Emptied once a frame at most: a frame that needs more than it holds
      // leaves its last pieces out rather than drawing every picture twice.
      if (atlas.emptiedAt === stats.frames) return null;
      atlas.emptiedAt = stats.frames;
      full();
      atlas.reset();
      at = atlas.slot(sheet, fx, fy, fw, fh, n);
      if (!at) return null;  // larger than the whole atlas
    }
    if (!at.ready) return null;  // still being decoded: drawn from the next frame on
    const k = at.k;
    return [at, at.x + (rows[r + F.srcX] - fx) * k, at.y + (rows[r + F.srcY] - fy) * k,
            rows[r + F.srcW] * k, rows[r + F.srcH] * k];
  }

  // The 2D canvas: pieces drawn from the atlas, tinted ones from a copy of
  // their picture with each channel multiplied, kept while the tints are few.
  function canvas2d(target) {
    const ctx = target.getContext("2d");
    const tints = new Map();
    function tinted(at, R, G, B) {
      const key = `${atlas.generation}|${at.key}|${R}|${G}|${B}`;
      let c = tints.get(key);
      if (c) return c;
      c = document.createElement("canvas");
      c.width = at.w;
      c.height = at.h;
      const x = c.getContext("2d", { willReadFrequently: true });
      x.drawImage(atlas.canvas, at.x, at.y, at.w, at.h, 0, 0, at.w, at.h);
      const px = x.getImageData(0, 0, at.w, at.h), d = px.data;
      for (let i = 0; i < d.length; i += 4) {
        d[i] = (d[i] * R) / 255;
        d[i + 1] = (d[i + 1] * G) / 255;
        d[i + 2] = (d[i + 2] * B) / 255;
      }
      x.putImageData(px, 0, 0);
      if (tints.size > 300) tints.clear();  // tints come and go; keep memory bounded
      tints.set(key, c);
      return c;
    }
    return {
      name: "2d",
      draw(rows, count, textAt) {
        const F = ROW.fields, K = ROW.kinds, N = ROW.floats;
        const { s, offX, offY } = view;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.fillStyle = LETTERBOX;
        ctx.fillRect(0, 0, target.width, target.height);
        ctx.fillStyle = SEA;
        ctx.fillRect(offX, offY, DESIGN_W * s, DESIGN_H * s);
        ctx.save();
        // What lies beside the design canvas (a panel slid out) stays out of the letterbox.
        ctx.beginPath();
        ctx.rect(offX, offY, DESIGN_W * s, DESIGN_H * s);
        ctx.clip();
        ctx.textBaseline = "alphabetic";
        ctx.textAlign = "left";
        for (let i = 0; i < count; i++) {
          const r = i * N, kind = rows[r + F.kind];
          const R = byte(rows[r + F.red]), G = byte(rows[r + F.green]), B = byte(rows[r + F.blue]);
          ctx.globalAlpha = unit(rows[r + F.alpha]);
          if (kind === K.line) {
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.strokeStyle = `rgb(${R},${G},${B})`;
            ctx.lineWidth = rows[r + F.lineWidth];
            ctx.beginPath();
            ctx.moveTo(rows[r + F.fromX], rows[r + F.fromY]);
            ctx.lineTo(rows[r + F.toX], rows[r + F.toY]);
            ctx.stroke();
            continue;
          }
          ctx.setTransform(rows[r + F.a], rows[r + F.b], rows[r + F.c], rows[r + F.d], rows[r + F.tx], rows[r + F.ty]);
          if (kind === K.glyphs) {
            ctx.font = fontOf(rows[r + F.px], rows[r + F.bold]);
            ctx.fillStyle = `rgb(${R},${G},${B})`;
            ctx.fillText(textAt(rows[r + F.text], rows[r + F.textLength]), 0, rows[r + F.baseline]);
            continue;
          }
          if (rows[r + F.sheet] < 0) {
            ctx.fillStyle = `rgb(${R},${G},${B})`;
            ctx.fillRect(0, 0, 1, 1);
            continue;
          }
          const piece = inAtlas(rows, r, F, () => tints.clear());
          if (!piece) continue;
          const [at, ax, ay, aw, ah] = piece;
          if (R === 255 && G === 255 && B === 255) ctx.drawImage(atlas.canvas, ax, ay, aw, ah, 0, 0, 1, 1);
          else ctx.drawImage(tinted(at, R, G, B), ax - at.x, ay - at.y, aw, ah, 0, 0, 1, 1);
        }
        ctx.restore();
      },
    };
  }

  // WebGL 2: the atlas as one texture, updated where it was drawn, texts
  // drawn once each into a texture of their own, and every piece a quad of
  // one batch, tinted in the shader: no copies on the CPU. Null where the
  // browser gives no WebGL 2; the 2D canvas stands in then.
  function webgl(target) {
    const gl = target.getContext("webgl2", { alpha: false, antialias: false, depth: false, stencil: false,
                                             premultipliedAlpha: true,
                                             // kept for a read back only under ?still (the tests' pictures)
                                             preserveDrawingBuffer: params.has("still") });
    if (!gl) return null;
    const shader = (type, src) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, src);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error("WebGL: " + gl.getShaderInfoLog(s));
      return s;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, `#version 300 es
      uniform vec2 size;
      in vec2 at; in vec2 uv; in vec4 tint; in vec4 box;
      out vec2 vuv; out vec4 vtint; out vec4 vbox;
      void main() {
        vuv = uv;
        vbox = box;
        vtint = vec4(tint.rgb * tint.a, tint.a);
        gl_Position = vec4(at.x / size.x * 2.0 - 1.0, 1.0 - at.y / size.y * 2.0, 0.0, 1.0);
      }`));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `#version 300 es
      precision mediump float;
      uniform sampler2D picture;
      in vec2 vuv; in vec4 vtint; in vec4 vbox;
      out vec4 colour;
      // Never a texel beside the piece's own rectangle: a tiny picture blown
      // up to the whole screen (the shade) would fade into its neighbours.
      void main() { colour = texture(picture, clamp(vuv, vbox.xy, vbox.zw)) * vtint; }`));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error("WebGL: " + gl.getProgramInfoLog(program));
    gl.useProgram(program);
    const sizeAt = gl.getUniformLocation(program, "size");
    const MAX = 8192, FLOATS = 12;  // quads a batch; floats a corner: x y u v r g b a, and the rectangle's u v u v
    const vertices = new Float32Array(MAX * 4 * FLOATS);
    const vbo = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, vbo);
    gl.bufferData(gl.ARRAY_BUFFER, vertices.byteLength, gl.DYNAMIC_DRAW);
    const ibo = gl.createBuffer();
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, ibo);
    const indices = new Uint32Array(MAX * 6);
    for (let q = 0, v = 0; q < MAX * 6; q += 6, v += 4) indices.set([v, v + 1, v + 2, v, v + 2, v + 3], q);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STATIC_DRAW);
    const attribute = (name, n, offset) => {
      const at = gl.getAttribLocation(program, name);
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, n, gl.FLOAT, false, FLOATS * 4, offset * 4);
    };
    attribute("at", 2, 0);
    attribute("uv", 2, 2);
    attribute("tint", 4, 4);
    attribute("box", 4, 8);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);  // premultiplied: the window's blend, on straight colours
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);

    // Filtered, never repeated: each piece keeps to its own rectangle (below).
    const texture = (source) => {
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, source.width, source.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      return { t, w: source.width, h: source.height };
    };
    const pictures = texture({ width: atlas.W, height: atlas.H });

    // Texts: each run drawn white once on a shelf of a canvas, its texture
    // updated before a batch that needs it; all of it forgotten when full.
    const TEXT_W = 2048, TEXT_H = 1024, PAD = 2;
    const texts = texture({ width: TEXT_W, height: TEXT_H });
    let runs = new Map(), shelfX = 0, shelfY = 0, shelfH = 0;
    // The top-left w x h of a canvas into a texture at (x, y); the batch's texture bound again after.
    const upload = (tex, source, x, y, w = source.width, h = source.height) => {
      gl.bindTexture(gl.TEXTURE_2D, tex.t);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, source);
      if (bound) gl.bindTexture(gl.TEXTURE_2D, bound.t);
    };
    // One canvas every new run is set on before it goes to the texture:
    // counters make new runs all the time, and a canvas each would wait for the collector.
    const line = document.createElement("canvas");
    line.width = TEXT_W;
    line.height = 256;
    const lx = line.getContext("2d", { willReadFrequently: true });
    function run(str, px, bold, width, height, baseline) {
      const key = px + (bold ? "b|" : "|") + str;
      let r = runs.get(key);
      if (r) return r;
      const w = Math.ceil(width) + 2 * PAD, h = Math.ceil(height) + 2 * PAD;
      if (w > TEXT_W || h > TEXT_H) return null;
      if (shelfX + w > TEXT_W) {
        shelfX = 0;
        shelfY += shelfH;
        shelfH = 0;
      }
      if (shelfY + h > TEXT_H) return null;  // full: the caller starts it again
      if (h > line.height) return null;
      lx.clearRect(0, 0, w, h);
      lx.font = fontOf(px, bold);
      lx.fillStyle = "#fff";
      lx.textBaseline = "alphabetic";
      lx.textAlign = "left";
      lx.fillText(str, PAD, PAD + baseline);
      upload(texts, line, shelfX, shelfY, w, h);
      r = { x: shelfX, y: shelfY, w, h };
      shelfX += w;
      shelfH = Math.max(shelfH, h);
      runs.set(key, r);
      return r;
    }
    function forgetTexts() {
      runs = new Map();  // what lies in the texture is drawn over, run by run
      shelfX = shelfY = shelfH = 0;
    }

    let bound = null, n = 0, outW = 1, outH = 1;
    function flush() {
      if (n === 0) return;
      gl.bindTexture(gl.TEXTURE_2D, bound.t);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, vertices, 0, n * 4 * FLOATS);
      gl.drawElements(gl.TRIANGLES, n * 6, gl.UNSIGNED_INT, 0);
      n = 0;
    }
    // One quad: the unit square by (a b c d tx ty) onto the output, the
    // texture's [u0, u1] x [v0, v1] on it, tinted.
    function quad(tex, a, b, c, d, tx, ty, u0, v0, u1, v1, R, G, B, A) {
      if (tex !== bound || n === MAX) {
        flush();
        bound = tex;
      }
      let o = n * 4 * FLOATS;
      // The rectangle's outermost texel centres, as far as sampling may reach.
      const hu = 0.5 / tex.w, hv = 0.5 / tex.h;
      const bu0 = Math.min(u0, u1) + hu, bu1 = Math.max(u0, u1) - hu, bv0 = Math.min(v0, v1) + hv, bv1 = Math.max(v0, v1) - hv;
      const put = (x, y, u, v) => {
        vertices[o] = x; vertices[o + 1] = y; vertices[o + 2] = u; vertices[o + 3] = v;
        vertices[o + 4] = R; vertices[o + 5] = G; vertices[o + 6] = B; vertices[o + 7] = A;
        vertices[o + 8] = Math.min(bu0, bu1); vertices[o + 9] = Math.min(bv0, bv1);
        vertices[o + 10] = Math.max(bu0, bu1); vertices[o + 11] = Math.max(bv0, bv1);
        o += FLOATS;
      };
      put(tx, ty, u0, v0);
      put(a + tx, b + ty, u1, v0);
      put(a + c + tx, b + d + ty, u1, v1);
      put(c + tx, d + ty, u0, v1);
      n++;
    }
    const clamp = (v) => Math.min(1, Math.max(0, v));
    const rgb = (css) => css.match(/\d+/g).map((v) => Number(v) / 255);
    const letterbox = rgb(LETTERBOX), sea = rgb(SEA);
    let lost = false;
    target.addEventListener("webglcontextlost", (e) => {
      e.preventDefault();
      lost = true;
      say("the WebGL context was lost: the page starts again");
      location.reload();  // the save is kept; the sheets are drawn again
    });
    atlas.direct = (source, x, y) => upload(pictures, source, x, y);
    atlas.reset();
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    return {
      name: "webgl",
      renderer: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER),
      draw(rows, count, textAt) {
        if (lost) return;
        const F = ROW.fields, K = ROW.kinds, N = ROW.floats;
        const { s, offX, offY } = view;
        outW = target.width;
        outH = target.height;
        gl.viewport(0, 0, outW, outH);
        gl.uniform2f(sizeAt, outW, outH);
        gl.disable(gl.SCISSOR_TEST);
        gl.clearColor(letterbox[0], letterbox[1], letterbox[2], 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        // What lies beside the design canvas (a panel slid out) stays out of the letterbox.
        const cx = Math.floor(offX), cy = Math.floor(offY);
        gl.enable(gl.SCISSOR_TEST);
        gl.scissor(cx, outH - Math.ceil(offY + DESIGN_H * s), Math.ceil(offX + DESIGN_W * s) - cx,
                   Math.ceil(offY + DESIGN_H * s) - cy);
        bound = null;
        const white = (a, b, c, d, tx, ty, R, G, B, A) => {
          const w = atlas.white, u = (w.x + 2) / atlas.W, v = (w.y + 2) / atlas.H;
          quad(pictures, a, b, c, d, tx, ty, u, v, u, v, R, G, B, A);
        };
        white(DESIGN_W * s, 0, 0, DESIGN_H * s, offX, offY, sea[0], sea[1], sea[2], 1);
        for (let i = 0; i < count; i++) {
          const r = i * N, kind = rows[r + F.kind];
          const R = clamp(rows[r + F.red]), G = clamp(rows[r + F.green]), B = clamp(rows[r + F.blue]);
          const A = clamp(rows[r + F.alpha]);
          if (A <= 0) continue;
          if (kind === K.line) {
            // A line as a thin quad along it.
            const x0 = rows[r + F.fromX], y0 = rows[r + F.fromY], dx = rows[r + F.toX] - x0, dy = rows[r + F.toY] - y0;
            const len = Math.hypot(dx, dy), w = rows[r + F.lineWidth];
            if (len <= 0) continue;
            const nx = (-dy / len) * w, ny = (dx / len) * w;
            white(dx, dy, nx, ny, x0 - nx / 2, y0 - ny / 2, R, G, B, A);
            continue;
          }
          const a = rows[r + F.a], b = rows[r + F.b], c = rows[r + F.c], d = rows[r + F.d];
          let tx = rows[r + F.tx], ty = rows[r + F.ty];
          if (kind === K.glyphs) {
            const px = rows[r + F.px], bold = rows[r + F.bold], width = rows[r + F.width];
            const height = rows[r + F.height], baseline = rows[r + F.baseline];
            const str = textAt(rows[r + F.text], rows[r + F.textLength]);
            let slot = run(str, px, bold, width, height, baseline);
            if (!slot) {
              flush();
              forgetTexts();
              slot = run(str, px, bold, width, height, baseline);
              if (!slot) continue;  // larger than the whole texture
            }
            // Upright text lands on whole pixels, as the window sets it.
            if (b === 0 && c === 0) {
              tx = Math.round(tx);
              ty = Math.round(ty);
            }
            const ox = tx - PAD * a - PAD * c, oy = ty - PAD * b - PAD * d;
            quad(texts, a * slot.w, b * slot.w, c * slot.h, d * slot.h, ox, oy, slot.x / TEXT_W, slot.y / TEXT_H,
                 (slot.x + slot.w) / TEXT_W, (slot.y + slot.h) / TEXT_H, R, G, B, A);
            continue;
          }
          if (rows[r + F.sheet] < 0) {
            white(a, b, c, d, tx, ty, R, G, B, A);
            continue;
          }
          const piece = inAtlas(rows, r, F, flush);
          if (!piece) continue;
          const [, ax, ay, aw, ah] = piece, W = atlas.W, H = atlas.H;
          quad(pictures, a, b, c, d, tx, ty, ax / W, ay / H, (ax + aw) / W, (ay + ah) / H, R, G, B, A);
        }
        flush();
      },
    };
  }

  // WebGL where the browser has it, else (or with ?canvas=2d) the 2D canvas.
  // A WebGL backend holds the sheets as textures: the page's own pictures go.
  let backend = null;
  function pickBackend() {
    let b = null;
    if (params.get("canvas") !== "2d") {
      try {
        b = webgl(canvas);
      } catch (e) {
        say("no WebGL drawing (" + e.message + "): the 2D canvas draws");
      }
    }
    if (!b) {
      atlas.direct = null;
      atlas.reset();
      b = canvas2d(canvas);
    }
    say("drawing with " + b.name + (b.renderer ? " (" + b.renderer + ")" : ""));
    return b;
  }
  function draw(count) {
    const rows = new Float32Array(memory.buffer, wasm.cove_rows(), count * ROW.floats);
    const textBase = wasm.cove_texts();
    backend.draw(rows, count, (offset, length) => text(textBase + offset, length));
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
      call(wasm.cove_view, view.s, view.offX, view.offY);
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
      withString(scene, (sp, sn) => withString(clock, (cp, cn) => withString(spriteIndex,
        (ip, il) => call(wasm.cove_start, sp, sn, seed, cp, cn, ip, il))));
      ROW = JSON.parse(cString(wasm.cove_row_layout()));
      // A page and a game of different builds would read each other's rows wrong: say so instead.
      for (const f of ["kind", "sheet", "level", "srcX", "srcY", "srcW", "srcH", "frameX", "frameY", "frameW", "frameH",
                       "a", "b", "c", "d", "tx", "ty", "red", "green", "blue", "alpha", "text", "textLength", "px",
                       "bold", "baseline", "width", "height", "fromX", "fromY", "toX", "toY", "lineWidth"]) {
        if (!(f in ROW.fields)) throw new Error(`the game's draw rows have no field "${f}": the page and the game are of different builds`);
      }
      sheetsByNumber = JSON.parse(cString(call(wasm.cove_sheets))).map((name) => sheetImages.get(name));
      backend = pickBackend();
    } catch (e) {
      showBroken(e.message);
      throw e;
    }
    // The first frame's pictures, decoded before the loading screen goes.
    fit();
    call(wasm.cove_view, view.s, view.offX, view.offY);
    draw(call(wasm.cove_draw));
    await atlas.whenSettled();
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
    // What draws the page: "webgl" (with the GPU's name) or "2d".
    // The atlas: how often it was emptied, the pictures it holds and how far down its shelves reach.
    // The atlas: how often it was emptied, the pictures it holds, how far down
    // they reach, and a promise kept once every picture asked for is drawn in.
    get atlas() {
      return { emptied: atlas.generation - 1, pictures: atlas.slots.size, filled: atlas.bottom / atlas.H,
               pending: atlas.pending };
    },
    settled: () => atlas.whenSettled(),
    get renderer() { return backend ? backend.name + (backend.renderer ? " (" + backend.renderer + ")" : "") : ""; },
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
