// The web port's hands in the page: the program's windows, controls and
// boxes as elements of the document, and the events the user makes on them.
// The C++ side (platform/web/page.h) decides; this only does what it is
// told and queues what happens for the program's event loop, which takes
// one event at a time (kt_next_event). Nothing here calls into the program
// while it runs but the question where Tab or an arrow key takes the focus
// (kt_focus_neighbour) and the note of which control has it
// (kt_control_entered), which wait for nothing and raise nothing.
//
// Elements are known to the C++ side by small whole numbers, handles into
// KT.elements.

mergeInto(LibraryManager.library, {
  $KT: {
    elements: [null],
    events: [],
    // The resolve function of the program's wait for an event, while it waits.
    waiting: null,
    // The boxes open now, the newest last.
    openBoxes: [],
    // An entry field about to get the focus from a left press: it keeps the
    // caret where the press puts it rather than selecting its text.
    pressed: null,
    // A control given the focus back as its window is activated again (a
    // box closed): it keeps its caret and selection.
    restoring: null,
    fontFamilies: '"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Hiragino Kaku Gothic ProN", ' +
        '"Hiragino Sans", "Yu Gothic UI", "Yu Gothic", "Meiryo", "Noto Sans CJK JP", "Noto Sans JP", ' +
        '"Source Han Sans JP", "Droid Sans Japanese", sans-serif',
    add: function(element) {
      KT.elements.push(element);
      return KT.elements.length - 1;
    },
    post: function(kind, handle) {
      KT.events.push({kind: kind, handle: handle});
      if (KT.waiting) {
        var resolve = KT.waiting;
        KT.waiting = null;
        resolve();
      }
    },
    // A string for the C++ side, which frees it.
    newString: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      if (pointer) stringToUTF8(text, pointer, size);
      return pointer;
    },
    // Measures text in a font with an element of the page, as it is drawn.
    measurer: null,
    measure: function(text, font) {
      if (!KT.measurer) {
        KT.measurer = document.createElement('span');
        KT.measurer.setAttribute('aria-hidden', 'true');
        KT.measurer.style.cssText =
            'position:absolute;left:-10000px;top:0;visibility:hidden;white-space:pre;line-height:normal;padding:0;border:0';
        document.body.appendChild(KT.measurer);
      }
      KT.measurer.style.font = font;
      KT.measurer.style.fontFamily = KT.fontFamilies;
      KT.measurer.textContent = text;
      var box = KT.measurer.getBoundingClientRect();
      return {width: Math.ceil(box.width), height: Math.ceil(box.height)};
    },
    scrollBarWidth: function() {
      var outer = document.createElement('div');
      outer.style.cssText = 'position:absolute;visibility:hidden;overflow-y:scroll;width:100px;height:50px';
      document.body.appendChild(outer);
      var width = outer.offsetWidth - outer.clientWidth;
      outer.remove();
      return width;
    },
    // The scale at which the window fits the screen's width: a phone shows
    // the whole window, smaller, rather than a part of it.
    fit: function() {
      var host = document.getElementById('kt-desktop');
      if (!host) return;
      host.querySelectorAll('.kt-window').forEach(function(frame) {
        var width = frame.offsetWidth;
        var room = document.documentElement.clientWidth - 16;
        var scale = width > room && room > 0 ? room / width : 1;
        frame.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
        frame.style.transformOrigin = 'top left';
        frame.dataset.scale = String(scale);
      });
    },
  },

  // The window: a frame with its caption bar (the icon and the caption) and
  // the client area inside a band of the window's colour.
  kt_window_create__deps: ['$KT'],
  kt_window_create: function(name, caption, iconUrl, fontPixels, ground, text, band) {
    var host = document.getElementById('kt-desktop') || document.body;
    var frame = document.createElement('section');
    frame.id = UTF8ToString(name);
    frame.className = 'kt-window';
    // Laid out while hidden, so that the controls can be measured.
    frame.style.visibility = 'hidden';
    var bar = document.createElement('header');
    bar.className = 'kt-caption';
    var icon = document.createElement('img');
    icon.className = 'kt-caption-icon';
    icon.alt = '';
    icon.src = UTF8ToString(iconUrl);
    var title = document.createElement('h1');
    title.className = 'kt-caption-text';
    title.textContent = UTF8ToString(caption);
    var close = document.createElement('button');
    close.type = 'button';
    close.className = 'kt-caption-close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', '閉じる');
    close.textContent = '×';
    bar.append(icon, title, close);
    var client = document.createElement('div');
    client.className = 'kt-client';
    client.style.padding = band + 'px';
    client.style.background = UTF8ToString(ground);
    client.style.color = UTF8ToString(text);
    client.style.fontFamily = KT.fontFamilies;
    client.style.fontSize = fontPixels + 'px';
    var area = document.createElement('div');
    area.className = 'kt-controls';
    client.appendChild(area);
    title.id = frame.id + '-caption';
    frame.setAttribute('aria-labelledby', title.id);
    frame.append(bar, client);
    host.appendChild(frame);
    var handle = KT.add(frame);
    frame.ktArea = area;
    frame.ktClient = client;
    frame.ktTabOrder = [];
    close.addEventListener('click', function() { KT.post(2, handle); });
    // A press on the frame's ground, a label or the logo leaves the focus
    // where it is, as on a desktop frame.
    frame.addEventListener('mousedown', function(event) {
      if (!event.target.closest('input, button')) event.preventDefault();
    });
    // Tab and Shift+Tab go round the frame's own Tab cycle, never out of
    // the frame into the browser's.
    frame.addEventListener('keydown', function(event) {
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      var from = document.activeElement;
      var at = frame.ktTabOrder.indexOf(from && from.ktHandle);
      _kt_focus_neighbour(handle, at >= 0 ? frame.ktTabOrder[at] : 0, event.shiftKey ? 0 : 1);
    });
    return handle;
  },

  kt_window_set_tab_order__deps: ['$KT'],
  kt_window_set_tab_order: function(handle, controls, count) {
    var order = [];
    for (var i = 0; i < count; ++i) order.push(HEAP32[(controls >> 2) + i]);
    KT.elements[handle].ktTabOrder = order;
    order.forEach(function(control) { KT.elements[control].tabIndex = 0; });
  },

  // The height of "0" in the window's font: the height of a line of it.
  kt_window_text_height__deps: ['$KT'],
  kt_window_text_height: function(handle) {
    var client = KT.elements[handle].ktClient;
    return KT.measure('0', client.style.fontSize + ' serif').height;
  },

  kt_window_set_client_size__deps: ['$KT'],
  kt_window_set_client_size: function(handle, width, height) {
    var area = KT.elements[handle].ktArea;
    area.style.width = width + 'px';
    area.style.height = height + 'px';
    KT.fit();
  },

  kt_window_show__deps: ['$KT'],
  kt_window_show: function(handle) {
    var frame = KT.elements[handle];
    frame.style.visibility = '';
    KT.fit();
  },

  kt_window_close__deps: ['$KT'],
  kt_window_close: function(handle) { KT.post(2, handle); },

  kt_window_destroy__deps: ['$KT'],
  kt_window_destroy: function(handle) {
    var frame = KT.elements[handle];
    if (frame) frame.remove();
    KT.elements[handle] = null;
  },

  // Controls. kind: 1 entry field, 2 button, 3 label, 4 shape, 5 picture.
  kt_control_create__deps: ['$KT'],
  kt_control_create: function(windowHandle, kind, name, left, top, width, height, text, accessible, latin) {
    var owner = KT.elements[windowHandle];
    var element;
    var caption = UTF8ToString(text);
    switch (kind) {
      case 1:
        element = document.createElement('input');
        element.type = 'text';
        element.value = caption;
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.setAttribute('autocapitalize', 'off');
        element.setAttribute('autocorrect', 'off');
        if (latin) {
          // A phone offers the keyboard with digits and the decimal separator.
          element.inputMode = 'decimal';
          element.lang = 'en';
        }
        break;
      case 2:
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = caption;
        break;
      case 3:
        element = document.createElement('span');
        element.textContent = caption;
        break;
      case 4:
        element = document.createElement('div');
        element.setAttribute('aria-hidden', 'true');
        break;
      default:
        // The logo says nothing the window's caption does not.
        element = document.createElement('canvas');
        element.setAttribute('aria-hidden', 'true');
        break;
    }
    element.id = UTF8ToString(name);
    element.className = 'kt-control kt-' + ['', 'edit', 'button', 'label', 'shape', 'image'][kind];
    var label = UTF8ToString(accessible);
    if (label) element.setAttribute('aria-label', label);
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (kind !== 3) {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
    if (kind === 1 || kind === 2) element.tabIndex = -1;
    owner.ktArea.appendChild(element);
    var handle = KT.add(element);
    element.ktHandle = handle;
    element.ktWindow = owner;
    if (kind === 1 || kind === 2) {
      element.addEventListener('focus', function(event) {
        _kt_control_entered(windowHandle, handle);
        if (kind !== 1) return;
        // An entry field selects its whole text whenever it gets the focus
        // other than by a left press, and keeps what it had when the focus
        // comes back with its window.
        var keeps = KT.restoring === handle || KT.pressed === element || element.ktLeftWithPage;
        KT.restoring = null;
        element.ktLeftWithPage = false;
        if (!keeps) element.setSelectionRange(0, element.value.length, 'forward');
      });
      // Leaving with the page (another tab, another program) is not leaving
      // the field: the focus comes back to it as it was.
      element.addEventListener('blur', function() { element.ktLeftWithPage = !document.hasFocus(); });
      element.addEventListener('pointerdown', function(event) {
        if (event.button === 0) KT.pressed = element;
      });
      element.addEventListener('pointerup', function() { KT.pressed = null; });
      element.addEventListener('pointercancel', function() { KT.pressed = null; });
    }
    if (kind === 1) {
      element.addEventListener('keydown', function(event) {
        // Enter and Esc mean nothing in an entry field, and go nowhere else.
        if (event.key === 'Enter' || event.key === 'Escape') event.preventDefault();
      });
    }
    if (kind === 2) {
      element.addEventListener('click', function() { KT.post(1, handle); });
      element.addEventListener('keydown', function(event) {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        var forward = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: 0, ArrowUp: 0}[event.key];
        if (forward !== undefined) {
          event.preventDefault();
          _kt_focus_neighbour(windowHandle, handle, forward);
        } else if (event.key === 'Enter') {
          // The button itself presses on Enter; once per press, not per repeat.
          event.preventDefault();
          if (!event.repeat) element.click();
        }
      });
    }
    return handle;
  },

  kt_control_destroy__deps: ['$KT'],
  kt_control_destroy: function(handle) {
    var element = KT.elements[handle];
    if (element) element.remove();
    KT.elements[handle] = null;
  },

  kt_control_get_bounds__deps: ['$KT'],
  kt_control_get_bounds: function(handle, out) {
    var element = KT.elements[handle];
    HEAP32[(out >> 2) + 0] = parseInt(element.style.left, 10) || 0;
    HEAP32[(out >> 2) + 1] = parseInt(element.style.top, 10) || 0;
    HEAP32[(out >> 2) + 2] = element.hidden ? 0 : element.offsetWidth;
    HEAP32[(out >> 2) + 3] = element.hidden ? 0 : element.offsetHeight;
  },

  kt_control_set_bounds__deps: ['$KT'],
  kt_control_set_bounds: function(handle, left, top, width, height) {
    var element = KT.elements[handle];
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  },

  kt_control_set_colors__deps: ['$KT'],
  // Colours as the style takes them; an empty one stays as it was.
  kt_control_set_colors: function(handle, ground, text) {
    var element = KT.elements[handle];
    var groundColor = UTF8ToString(ground);
    var textColor = UTF8ToString(text);
    if (groundColor) element.style.background = groundColor;
    if (textColor) element.style.color = textColor;
  },

  kt_control_focused__deps: ['$KT'],
  kt_control_focused: function(handle) { return document.activeElement === KT.elements[handle] ? 1 : 0; },

  kt_control_focus__deps: ['$KT'],
  kt_control_focus: function(handle, restoring) {
    var element = KT.elements[handle];
    KT.restoring = restoring ? handle : null;
    KT.pressed = null;
    element.focus({preventScroll: true});
    // The focus event selects the text; if the element had the focus
    // already, no event comes, and it is done here as Tab would.
    if (!restoring && element.tagName === 'INPUT') element.setSelectionRange(0, element.value.length, 'forward');
    KT.restoring = null;
  },

  kt_control_can_focus__deps: ['$KT'],
  kt_control_can_focus: function(handle) {
    var element = KT.elements[handle];
    return element && !element.disabled && !element.hidden && element.tabIndex >= 0 &&
        element.ktWindow.style.visibility !== 'hidden' ? 1 : 0;
  },

  kt_edit_text__deps: ['$KT'],
  kt_edit_text: function(handle) { return KT.newString(KT.elements[handle].value); },

  kt_edit_set_text__deps: ['$KT'],
  kt_edit_set_text: function(handle, text, length) {
    var element = KT.elements[handle];
    element.value = UTF8ToString(text, length);
    element.setSelectionRange(element.value.length, element.value.length);
  },

  kt_edit_select_all__deps: ['$KT'],
  kt_edit_select_all: function(handle) {
    var element = KT.elements[handle];
    element.setSelectionRange(0, element.value.length, 'forward');
  },

  kt_edit_selected_text__deps: ['$KT'],
  kt_edit_selected_text: function(handle) {
    var element = KT.elements[handle];
    return KT.newString(element.value.substring(element.selectionStart, element.selectionEnd));
  },

  // A label takes the size of its caption in its window's font.
  kt_label_set_caption__deps: ['$KT'],
  kt_label_set_caption: function(handle, text, length) {
    var element = KT.elements[handle];
    element.textContent = UTF8ToString(text, length);
    var client = element.ktWindow.ktClient;
    var size = KT.measure(element.textContent, client.style.fontSize + ' serif');
    element.style.width = size.width + 'px';
    element.style.height = size.height + 'px';
  },

  // Paints 0xAARRGGBB pixels into a picture's canvas, at their own size, in
  // its top-left corner; the rest shows the canvas's ground.
  kt_image_paint__deps: ['$KT'],
  kt_image_paint: function(handle, pixels, width, height) {
    var canvas = KT.elements[handle];
    canvas.width = parseInt(canvas.style.width, 10) || width;
    canvas.height = parseInt(canvas.style.height, 10) || height;
    var context = canvas.getContext('2d');
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (width <= 0 || height <= 0) return;
    var image = context.createImageData(width, height);
    var source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    var data = image.data;
    for (var i = 0; i < width * height; ++i) {
      var p = source[i];
      data[4 * i] = (p >>> 16) & 255;
      data[4 * i + 1] = (p >>> 8) & 255;
      data[4 * i + 2] = p & 255;
      data[4 * i + 3] = (p >>> 24) & 255;
    }
    context.putImageData(image, 0, 0);
  },

  // The colour a system colour's keyword gives in the page now, as 0xRRGGBB.
  kt_system_color__deps: ['$KT'],
  kt_system_color: function(keyword) {
    var probe = document.createElement('span');
    probe.style.color = UTF8ToString(keyword);
    probe.style.display = 'none';
    document.body.appendChild(probe);
    var parts = getComputedStyle(probe).color.match(/\d+/g) || [0, 0, 0];
    probe.remove();
    return (parts[0] << 16) | (parts[1] << 8) | (parts[2] | 0);
  },


  // The separator of the browser's language, "" when it has none of one
  // character.
  kt_decimal_separator__deps: ['$KT'],
  kt_decimal_separator: function() {
    var separator = '';
    try {
      var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      parts.forEach(function(part) { if (part.type === 'decimal') separator = part.value; });
    } catch (e) {
      separator = '';
    }
    if (Array.from(separator).length !== 1) separator = '';
    return KT.newString(separator);
  },

  // The page's own path, which stands for the executable's: "/" names the
  // index page the server gives for it.
  kt_page_path__deps: ['$KT'],
  kt_page_path: function() {
    var path = location.pathname;
    if (path.endsWith('/')) path += 'index.html';
    try {
      path = decodeURIComponent(path);
    } catch (e) {
    }
    return KT.newString(path);
  },

  kt_lower_case__deps: ['$KT'],
  kt_lower_case: function(text, length) { return KT.newString(UTF8ToString(text, length).toLowerCase()); },

  // The next or previous stop of the caret in a stretch of UTF-16 text, by
  // grapheme cluster or by word.
  kt_text_break__deps: ['$KT'],
  kt_text_break: function(stretch, length, position, word, forward) {
    var text = UTF16ToString(stretch, 2 * length);
    var stops = [0];
    try {
      var segmenter = new Intl.Segmenter(undefined, {granularity: word ? 'word' : 'grapheme'});
      for (var segment of segmenter.segment(text)) {
        if (segment.index > 0) stops.push(segment.index);
      }
    } catch (e) {
      for (var i = 1; i < text.length; ++i) stops.push(i);
    }
    stops.push(text.length);
    if (forward) {
      for (var j = 0; j < stops.length; ++j) if (stops[j] > position) return stops[j];
      return text.length;
    }
    for (var k = stops.length - 1; k >= 0; --k) if (stops[k] < position) return stops[k];
    return 0;
  },

  kt_set_tab_title: function(text) { document.title = UTF8ToString(text); },

  kt_set_page_state: function(state) {
    var text = UTF8ToString(state);
    document.body.dataset.state = text;
    if (text === 'ended') {
      var notice = document.getElementById('kt-ended');
      if (notice) notice.hidden = false;
    }
  },

  // Watches what the program follows in the page: the browser's language
  // (the decimal separator), the user's scheme (the labels' colours), and the
  // width of the screen (the window's scale).
  kt_watch_page__deps: ['$KT'],
  kt_watch_page: function() {
    window.addEventListener('languagechange', function() { KT.post(3, 0); });
    ['(prefers-color-scheme: dark)', '(forced-colors: active)', '(prefers-contrast: more)'].forEach(function(query) {
      var media = window.matchMedia(query);
      media.addEventListener('change', function() { KT.post(7, 0); });
    });
    window.addEventListener('resize', function() { KT.fit(); });
  },

  kt_beep__deps: ['$KT'],
  kt_beep: function() {
    // The short tone a desktop sounds; silent where the page may not play.
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!KT.audio) KT.audio = new Context();
      var tone = KT.audio.createOscillator();
      var gain = KT.audio.createGain();
      gain.gain.value = 0.05;
      tone.frequency.value = 880;
      tone.connect(gain).connect(KT.audio.destination);
      tone.start();
      tone.stop(KT.audio.currentTime + 0.08);
    } catch (e) {
    }
  },

  // The program's message box: a modal dialog element with a caption bar,
  // the stop icon or none, the text and one button. Opened at once; the C++
  // side measures it (kt_box_measure) and places its parts
  // (kt_box_place).
  kt_box_open__deps: ['$KT'],
  kt_box_open: function(name, caption, text, length, stop, button) {
    var dialog = document.createElement('dialog');
    dialog.className = 'kt-box';
    var boxName = UTF8ToString(name);
    if (boxName) dialog.id = boxName;
    var bar = document.createElement('header');
    bar.className = 'kt-caption';
    var title = document.createElement('h2');
    title.className = 'kt-caption-text';
    title.textContent = UTF8ToString(caption);
    var close = document.createElement('button');
    close.type = 'button';
    close.className = 'kt-caption-close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', '閉じる');
    close.textContent = '×';
    bar.append(title, close);
    var body = document.createElement('div');
    body.className = 'kt-box-body';
    var icon = null;
    if (stop) {
      icon = document.createElement('div');
      icon.className = 'kt-box-icon';
      icon.setAttribute('role', 'img');
      icon.setAttribute('aria-label', 'エラー');
      icon.textContent = '×';
      body.appendChild(icon);
    }
    var message = document.createElement('div');
    message.className = 'kt-box-text';
    // One block per shown line, each ending in the line feed between it and
    // the next, so that the element's text is the message as shown. A long
    // message's lines are laid out only as they come into sight (the
    // browser's content-visibility), their size estimated until then: a
    // pasted text of a megabyte opens as quickly as a line.
    var lines = UTF8ToString(text, length).split('\n');
    var fragment = document.createDocumentFragment();
    var long = lines.length > 64;
    lines.forEach(function(line, index) {
      var block = document.createElement('div');
      block.className = 'kt-box-line';
      block.textContent = index + 1 < lines.length ? line + '\n' : line;
      if (long) {
        // Taller than any screen until measured: only the first lines show.
        block.style.contentVisibility = 'auto';
        block.style.containIntrinsicSize = 'auto 1px auto 10000px';
      }
      fragment.appendChild(block);
    });
    message.appendChild(fragment);
    message.ktLong = long;
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'kt-box-button';
    ok.textContent = UTF8ToString(button);
    body.append(message, ok);
    dialog.append(bar, body);
    title.id = 'kt-box-caption-' + KT.elements.length;
    message.id = 'kt-box-text-' + KT.elements.length;
    dialog.setAttribute('aria-labelledby', title.id);
    dialog.setAttribute('aria-describedby', message.id);
    if (stop) dialog.setAttribute('role', 'alertdialog');
    dialog.ktText = message;
    dialog.ktButton = ok;
    dialog.ktIcon = icon;
    dialog.ktCaption = bar;
    dialog.ktReturnFocus = document.activeElement;
    var handle = KT.add(dialog);
    var end = function() { KT.post(4, handle); };
    ok.addEventListener('click', end);
    close.addEventListener('click', end);
    // Esc, the browser's way out of a modal dialog, ends it as the button
    // does; the program closes the dialog itself.
    dialog.addEventListener('cancel', function(event) {
      event.preventDefault();
      end();
    });
    dialog.addEventListener('keydown', function(event) {
      if ((event.key === 'c' || event.key === 'C') && event.ctrlKey && !event.altKey && !event.shiftKey &&
          !event.metaKey) {
        event.preventDefault();
        KT.post(5, handle);
      } else if (event.key === 'Enter' && event.target !== ok) {
        event.preventDefault();
        end();
      } else if (event.key === 'Tab') {
        // The focus stays in the box: on its button, or between the button
        // and a text that scrolls.
        event.preventDefault();
        if (message.tabIndex >= 0) (document.activeElement === ok ? message : ok).focus();
      }
    });
    // While a box is up the windows beneath take no input at all.
    document.querySelectorAll('.kt-window').forEach(function(frame) { frame.inert = true; });
    KT.openBoxes.push(handle);
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
    return handle;
  },

  // The box's measures for the layout rule: out[0..1] the average character
  // width and the character height in the box's font; out[2] the button
  // caption's width; out[3..4] the screen (the page's viewport); out[5..6]
  // the frame; out[7] a scroll bar's width; out[8] the icon's size.
  kt_box_metrics__deps: ['$KT'],
  kt_box_metrics: function(handle, out) {
    var dialog = KT.elements[handle];
    var font = getComputedStyle(dialog.ktText).font;
    var letters = KT.measure('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz', font);
    var values = [
      Math.floor(letters.width / 52), letters.height, KT.measure(dialog.ktButton.textContent, font).width,
      document.documentElement.clientWidth, document.documentElement.clientHeight,
      dialog.offsetWidth - dialog.clientWidth, dialog.ktCaption.offsetHeight + dialog.offsetHeight - dialog.clientHeight,
      KT.scrollBarWidth(), dialog.ktIcon ? 32 : 0
    ];
    for (var i = 0; i < values.length; ++i) HEAP32[(out >> 2) + i] = values[i];
  },

  // The text's size wrapped within `wrap` pixels, or, when a word is wider,
  // within `widest`.
  kt_box_measure_text__deps: ['$KT'],
  kt_box_measure_text: function(handle, wrap, widest, out) {
    var text = KT.elements[handle].ktText;
    if (text.ktLong) {
      // Lines out of sight take the whole width and the height their length
      // gives at an average character's width, until they are laid out.
      var average = KT.measure('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz', getComputedStyle(text).font);
      var perLine = Math.max(1, Math.floor(wrap / Math.max(1, average.width / 52)));
      text.querySelectorAll('.kt-box-line').forEach(function(block) {
        var rows = Math.max(1, Math.ceil(block.textContent.length / perLine));
        block.style.containIntrinsicSize = 'auto ' + wrap + 'px auto ' + rows * average.height + 'px';
      });
    }
    text.style.position = 'absolute';
    text.style.width = 'max-content';
    text.style.height = 'auto';
    text.style.maxWidth = wrap + 'px';
    text.style.overflowWrap = 'normal';
    var size = text.getBoundingClientRect();
    if (text.scrollWidth > wrap) {
      text.style.maxWidth = widest + 'px';
      text.style.overflowWrap = 'anywhere';
      size = text.getBoundingClientRect();
    }
    HEAP32[(out >> 2) + 0] = Math.ceil(size.width);
    HEAP32[(out >> 2) + 1] = Math.ceil(size.height);
  },

  kt_box_place__deps: ['$KT'],
  kt_box_place: function(handle, layout, scrolls) {
    var dialog = KT.elements[handle];
    var at = function(element, index) {
      if (!element) return;
      element.style.position = 'absolute';
      element.style.left = HEAP32[(layout >> 2) + index] + 'px';
      element.style.top = HEAP32[(layout >> 2) + index + 1] + 'px';
      element.style.width = HEAP32[(layout >> 2) + index + 2] + 'px';
      element.style.height = HEAP32[(layout >> 2) + index + 3] + 'px';
    };
    var body = dialog.querySelector('.kt-box-body');
    body.style.width = HEAP32[(layout >> 2) + 0] + 'px';
    body.style.height = HEAP32[(layout >> 2) + 1] + 'px';
    at(dialog.ktIcon, 2);
    at(dialog.ktText, 6);
    at(dialog.ktButton, 10);
    dialog.style.margin = '0';
    dialog.style.left = HEAP32[(layout >> 2) + 14] + 'px';
    dialog.style.top = HEAP32[(layout >> 2) + 15] + 'px';
    dialog.ktText.style.maxWidth = '';
    dialog.ktText.style.overflowY = scrolls ? 'scroll' : 'hidden';
    dialog.ktText.tabIndex = scrolls ? 0 : -1;
  },

  kt_box_close__deps: ['$KT'],
  kt_box_close: function(handle) {
    var dialog = KT.elements[handle];
    KT.elements[handle] = null;
    KT.openBoxes = KT.openBoxes.filter(function(open) { return open !== handle; });
    if (!dialog) return;
    dialog.close();
    dialog.remove();
    if (KT.openBoxes.length === 0) {
      document.querySelectorAll('.kt-window').forEach(function(frame) { frame.inert = false; });
    }
    // The window (or box) the box came from is active again, its focus
    // where it was.
    var back = dialog.ktReturnFocus;
    if (back && back.isConnected) {
      if (back.ktHandle) KT.restoring = back.ktHandle;
      back.focus({preventScroll: true});
      KT.restoring = null;
    }
  },

  // The text the box's Ctrl+C copies onto the clipboard; the promise tells
  // whether the browser let it.
  kt_clipboard_write__deps: ['$KT'],
  kt_clipboard_write: function(text, length) {
    var copied = UTF8ToString(text, length);
    return Asyncify.handleAsync(function() {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return Promise.resolve(0);
      return navigator.clipboard.writeText(copied).then(function() { return 1; }, function() { return 0; });
    });
  },
  kt_clipboard_write__sig: 'iii',

  // The program's wait for the next event: kind in the low byte, the
  // element's handle above it. 1 click, 2 window close, 3 settings change,
  // 4 box end, 5 box copy, 6 the program's own posted event, 7 scheme change.
  kt_next_event__deps: ['$KT'],
  kt_next_event: function() {
    return Asyncify.handleAsync(function() {
      var take = function() {
        var event = KT.events.shift();
        return event.kind | (event.handle << 8);
      };
      if (KT.events.length) return Promise.resolve(take());
      return new Promise(function(resolve) { KT.waiting = resolve; }).then(take);
    });
  },
  kt_next_event__sig: 'i',

  // The C++ runtime's question for the type of the error being handled,
  // which emscripten's JavaScript exceptions leave out: the error report
  // names a foreign error by it.
  __cxa_current_exception_type__deps: ['$exceptionCaught'],
  __cxa_current_exception_type: function() {
    var top = exceptionCaught[exceptionCaught.length - 1];
    return top ? top.get_exception_info().get_type() : 0;
  },

  kt_post_event__deps: ['$KT'],
  kt_post_event: function(kind, handle) { KT.post(kind, handle); },
});
