// Starts the program in the page: checks that the browser can run it, loads
// the module, and reports what goes wrong before the program can (a
// browser without WebAssembly, a module that cannot be fetched or started)
// with the bare run-time report the program gives for a failed start.
'use strict';

(function() {
  var started = false;

  // A box of the page's own, shaped like the program's: the caption, the
  // stop icon, the text and an OK button. After it the program has ended.
  function reportEnd(caption, text) {
    if (document.body.dataset.state === 'ended') return;
    var dialog = document.createElement('dialog');
    dialog.id = 'ErrorBox';
    dialog.className = 'kt-box kt-box-plain';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-labelledby', 'kt-plain-caption');
    dialog.setAttribute('aria-describedby', 'kt-plain-text');
    dialog.innerHTML = '<header class="kt-caption"><h2 class="kt-caption-text" id="kt-plain-caption"></h2></header>' +
        '<div class="kt-box-body"><div class="kt-box-icon" role="img" aria-label="エラー">×</div>' +
        '<div class="kt-box-text" id="kt-plain-text"></div>' +
        '<button type="button" class="kt-box-button">OK</button></div>';
    dialog.querySelector('.kt-caption-text').textContent = caption;
    dialog.querySelector('.kt-box-text').textContent = text;
    var end = function() {
      dialog.close();
      dialog.remove();
      document.body.dataset.state = 'ended';
      document.getElementById('kt-ended').hidden = false;
    };
    dialog.querySelector('button').addEventListener('click', end);
    dialog.addEventListener('cancel', function(event) {
      event.preventDefault();
      end();
    });
    document.querySelectorAll('.kt-window').forEach(function(window) { window.inert = true; });
    document.body.appendChild(dialog);
    dialog.showModal();
    dialog.querySelector('button').focus();
    document.body.dataset.state = 'failed';
  }

  function startupFailure(why) {
    if (why) console.error(why);
    reportEnd('Error', 'Runtime error 217 at 0000000000000000');
  }

  window.Module = {
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    onRuntimeInitialized: function() { started = true; },
    // The module stopped: before it started, its start failed; afterwards
    // it crashed (no C++ error gets here: the program catches every one).
    onAbort: function(why) {
      if (!started) {
        startupFailure(why);
      } else {
        reportEnd('アプリケーション エラー', 'プログラムが異常終了しました: ' + String(why));
      }
    },
  };

  function load() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      startupFailure('This browser has no WebAssembly.');
      return;
    }
    var script = document.createElement('script');
    script.src = 'kotorina.js';
    script.onerror = function() { startupFailure('kotorina.js could not be loaded.'); };
    document.body.appendChild(script);
  }

  // Once loaded, the page works offline and can be installed.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service-worker.js').catch(function(error) { console.warn(error); });
    });
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', load);
  } else {
    load();
  }
})();
