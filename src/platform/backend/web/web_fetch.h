#pragma once
// Web requests through the browser's fetch: the transfer runs in the browser, and its outcome is
// taken up on the main thread from the page's event loop. No thread, no libcurl.

namespace tw {

// Installs the fetch as the transport of every web request (WebRequest::SetTransport).
void UseBrowserFetch();

}  // namespace tw
